#pragma once

// Driving modal dialogs from a test: a dialog's exec() runs its own event loop, so the test
// queues what to do with the next modal dialog before the click that opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace orvane::test {

// Runs `action` on the next modal dialog once it is up.
inline void WhenModal(std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [action] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

template <class Widget>
Widget* Find(const QWidget* parent, const char* name) {
    auto* found = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void Type(const QWidget* parent, const char* name, const QString& text) {
    if (auto* edit = parent->findChild<QLineEdit*>(QString::fromLatin1(name)))
        edit->setText(text);
    else if (auto* multi = Find<QPlainTextEdit>(parent, name))
        multi->setPlainText(text);
}

inline QString Shown(const QWidget* parent, const char* name) {
    if (auto* edit = parent->findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    if (auto* multi = Find<QPlainTextEdit>(parent, name)) return multi->toPlainText();
    return {};
}

inline void Click(const QWidget* parent, const char* name) {
    QPushButton* button = Find<QPushButton>(parent, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

// Chooses an entry of a drop-down list as the user does (the list's activated signal).
inline void Choose(const QWidget* parent, const char* name, int position) {
    QComboBox* list = Find<QComboBox>(parent, name);
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(position);
    emit list->activated(position);
}

}  // namespace orvane::test
