#pragma once

#include <QScrollArea>

#include "app/info_panel_text.h"
#include "model/records.h"

class QVBoxLayout;
class QPushButton;

namespace orvane {

// The information panel: the left pane of the main window, showing the selected object's data
// as label, value and unit lines in titled groups. It keeps no data of its own.
class CComView : public QScrollArea {
    Q_OBJECT
public:
    explicit CComView(QWidget* parent = nullptr);

    void ShowStarInfo(const CStarSystem& system, int star);
    void ShowBodyInfo(const CStarSystem& system, int body);
    void ShowHabitatInfo(const CStarSystem& system, int body);
    void ClearInfo();

    // What the panel shows now (empty after ClearInfo).
    const InfoPanelContent& Content() const { return m_content; }

signals:
    // One of the two "Civilization" buttons was pressed.
    void civilizationRequested();

private:
    void Show(InfoPanelContent content);

    InfoPanelContent m_content;
    QWidget* m_page = nullptr;
};

}  // namespace orvane
