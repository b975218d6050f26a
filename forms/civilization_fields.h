#pragma once

// The nine classification lists of a civilization as the editor and the viewer show them:
// their order, controls and labels, and the record field each stores its position in. Qt-free.

#include <span>
#include <string_view>

#include "forms/list_texts.h"
#include "model/records.h"

namespace orvane {

struct CivilizationListField {
    std::string_view id;     // the control's objectName
    std::string_view label;  // the dialog's label
    CivilizationList list;
    int CCivilization::*member;

    std::span<const std::string_view> Texts() const { return CivilizationListTexts(list); }
};

// In the order the dialogs show them.
std::span<const CivilizationListField> CivilizationListFields();

}  // namespace orvane
