/*
 * Builds the about dialog and the splash window, both showing the picture at one shared size. The
 * dialog stacks the picture, three lines of text and an OK button in a vertical layout, and OK
 * accepts it. The splash window is a frameless top-level window centred on the primary screen that
 * paints the picture at its own size. While it lives it filters the events of the whole
 * application, so that it closes at a timeout or at the first key or mouse press, and it deletes
 * itself when closed.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/picture.h"

namespace orvane {

namespace {

// 480 by 270, a 16:9 picture; the splash window takes this size, so its paintEvent asks for the
// picture at this size too.
const QSize kPictureSize(480, 270);

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutBox");
    setWindowTitle("Orvane");
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName("aboutPicture");
    picture->setPixmap(OrvanePicture(kPictureSize));
    layout->addWidget(picture);
    const char* lines[] = {"Orvane", "Star maps to explore, edit and share.", "Ver 2.2"};
    for (const char* line : lines) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

SplashWindow::SplashWindow(int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("splashWindow");
    // Closing, from the timer or from the event filter, deletes the window, and the destructor
    // then removes the filter.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kPictureSize);
    // With no primary screen the window keeps its default position. Otherwise its centre goes to
    // the screen's centre: a 1920 by 1040 area has centre (959, 519), the window's rect has centre
    // (239, 134), so it moves to (720, 385).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Installed on the application, the filter sees every object's events, not only this window's.
    qApp->installEventFilter(this);
    // With this as the context object, the timeout is dropped if the window was already closed and
    // deleted by a press.
    QTimer::singleShot(milliseconds, this, &QWidget::close);
}

SplashWindow::~SplashWindow() { qApp->removeEventFilter(this); }

// Returning true swallows the press, so the key or click that dismisses the splash does not also
// reach the widget beneath it.
bool SplashWindow::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            close();
            return true;
        default:
            return false;
    }
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, OrvanePicture(size()));
}

}  // namespace orvane
