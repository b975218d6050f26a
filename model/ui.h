#pragma once

// The few things the program asks of its windowing platform: messages, questions, file
// choices, sounds and the busy cursor. The main window passes the Qt implementation to every
// command and dialog; tests pass a scripted one that records what was shown and played.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The five sound effects, played by file name from the working folder.
enum class Sound { Click, Click2, Save, Valg, Proto };

inline constexpr std::string_view kSoundFiles[] = {"click.wav", "click2.wav", "save.wav",
                                                   "valg.wav", "proto.wav"};

inline std::string_view SoundFileName(Sound sound) { return kSoundFiles[static_cast<int>(sound)]; }

// Answer to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

// What a file dialog shows. `filter` is in the "Name (*.ext)|Other (*.*)|*.*" style of the
// star map dialogs: names and patterns separated by '|'; a name without its own pattern takes
// the pattern in its parentheses.
struct FileDialogOptions {
    std::string title;
    std::string filter;
    std::string defaultExtension;  // without the dot; added when the user types none
    std::string initialName;
    std::filesystem::path folder;  // empty: the platform's choice
    bool overwritePrompt = false;  // save dialogs: ask before replacing an existing file
};

class Ui {
public:
    virtual ~Ui() = default;

    // Modal message with one OK button: an error, or a warning.
    virtual void Message(const std::string& text) = 0;
    // Modal message with one OK button that tells what was done.
    virtual void Inform(const std::string& text) = 0;
    // Yes/No question; true on Yes. A `detail` that is not empty is shown beside the question.
    virtual bool AskYesNo(const std::string& text, const std::string& detail = {}) = 0;
    // Save/Discard/Cancel question about unsaved changes.
    virtual SaveChoice AskSaveChanges(const std::string& text) = 0;
    // A question with two named answers ("Recover", "Discard"); true for the first.
    virtual bool AskChoice(const std::string& text, const std::string& first,
                           const std::string& second) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> OpenFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<std::filesystem::path> SaveFileName(const FileDialogOptions& options) = 0;
    // Plays the sound while sound effects are on; silent otherwise and when it cannot be played.
    void Play(Sound sound) {
        if (!m_soundOn || m_soundOn()) PlaySound(sound);
    }
    // The Sound FX switch, read at every Play; the main window points it at the view's flag.
    void SetSoundSwitch(std::function<bool()> soundOn) { m_soundOn = std::move(soundOn); }

    // Shows the busy cursor while it lives. Nested guards keep it until the outermost ends.
    class BusyCursor {
    public:
        explicit BusyCursor(Ui& ui) : m_ui(ui) { m_ui.BeginBusy(); }
        ~BusyCursor() { m_ui.EndBusy(); }
        BusyCursor(const BusyCursor&) = delete;
        BusyCursor& operator=(const BusyCursor&) = delete;

    private:
        Ui& m_ui;
    };

protected:
    virtual void PlaySound(Sound sound) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

private:
    std::function<bool()> m_soundOn;
};

}  // namespace orvane
