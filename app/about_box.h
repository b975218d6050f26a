#pragma once

#include <QDialog>
#include <QWidget>

namespace orvane {

// "Orvane": the picture, the product name, the credit line, the version and OK.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The borderless picture shown while the program starts. It closes itself after a second, or
// at the first key or mouse press anywhere in the program, which it takes for itself.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(int milliseconds = 1000);
    ~SplashWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane
