#pragma once

// A Ui for tests: records every message, question and sound, and answers questions and file
// dialogs from queues the test fills. A question with no answer queued fails the test, so an
// unexpected question never passes unnoticed.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ui.h"

namespace orvane::test {

class ScriptedUi : public Ui {
public:
    std::vector<std::string> messages;
    std::vector<std::string> informed;   // the messages that told what was done
    std::vector<std::string> questions;  // Yes/No and Save/Discard/Cancel texts, in order
    std::vector<std::string> details;    // what each Yes/No question showed beside it
    std::vector<Sound> sounds;
    std::vector<FileDialogOptions> fileDialogs;
    int busyDepth = 0;
    int busyCount = 0;  // how many busy guards began

    std::deque<bool> yesNoAnswers;
    std::deque<SaveChoice> saveAnswers;
    // Paths the open and save dialogs return; nothing = the user cancelled.
    std::deque<std::optional<std::filesystem::path>> fileAnswers;

    void Message(const std::string& text) override { messages.push_back(text); }
    // Kept among the messages too, in order; `informed` tells them apart.
    void Inform(const std::string& text) override {
        messages.push_back(text);
        informed.push_back(text);
    }

    bool AskYesNo(const std::string& text, const std::string& detail = {}) override {
        questions.push_back(text);
        details.push_back(detail);
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected Yes/No question: " << text;
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    SaveChoice AskSaveChanges(const std::string& text) override {
        questions.push_back(text);
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected save question: " << text;
            return SaveChoice::Cancel;
        }
        const SaveChoice answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    // Two-answer questions take their answer from yesNoAnswers (true: the first answer).
    bool AskChoice(const std::string& text, const std::string&, const std::string&) override {
        return AskYesNo(text);
    }

    std::optional<std::filesystem::path> OpenFileName(const FileDialogOptions& options) override {
        return NextFile(options);
    }
    std::optional<std::filesystem::path> SaveFileName(const FileDialogOptions& options) override {
        return NextFile(options);
    }

    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back(); }
    void ClearRecords() {
        messages.clear();
        questions.clear();
        sounds.clear();
        fileDialogs.clear();
    }

protected:
    void PlaySound(Sound sound) override { sounds.push_back(sound); }
    void BeginBusy() override {
        ++busyDepth;
        ++busyCount;
    }
    void EndBusy() override { --busyDepth; }

private:
    std::optional<std::filesystem::path> NextFile(const FileDialogOptions& options) {
        fileDialogs.push_back(options);
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << options.title;
            return std::nullopt;
        }
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

}  // namespace orvane::test
