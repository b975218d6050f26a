/*
 * Holds the nine civilization classification lists in the order the dialogs show them. Each entry
 * has its control id, its label, the list whose texts it offers and a pointer to the CCivilization
 * field that stores the chosen position.
 */
#include "forms/civilization_fields.h"

namespace orvane {

namespace {

using L = CivilizationList;
constexpr CivilizationListField kFields[] = {
    {"techLevel", "Tech/Science Level :", L::TechLevel, &CCivilization::techLevel},
    {"socialStructure", "Social Structure :", L::Social, &CCivilization::socialStructure},
    {"mentalCapacity", "Mental Capacity :", L::MentalCapacity, &CCivilization::mentalCapacity},
    {"militaryStructure", "Military Structure :", L::Military, &CCivilization::militaryStructure},
    {"politicalStructure", "Political Structure :", L::Political,
     &CCivilization::politicalStructure},
    {"values", "Values :", L::Values, &CCivilization::values},
    {"religion", "Religion :", L::Religion, &CCivilization::religion},
    {"language", "Language :", L::Language, &CCivilization::language},
    {"xenoTolerance", "Xeno Tolerance :", L::XenoTolerance, &CCivilization::xenoTolerance},
};

}  // namespace

// The span views the static table, so it stays valid for the program's life.
std::span<const CivilizationListField> CivilizationListFields() { return kFields; }

}  // namespace orvane
