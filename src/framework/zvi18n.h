// The app's words in the player's language. The app runs in English whatever the system's language, so every word
// comes back as it is; German knows two words.
#pragma once

#include <string>

namespace mg {

/// Static translation table (the name is the app's own: zev internationalisation).
struct zvi18n {
    zvi18n() = delete;
    /// The languages there are words for.
    enum class lang { eng_us = 0, de = 1 };
    /// The language in use; every game's start sets it to English.
    static inline lang mylang = lang::eng_us;
    /// `word` in `mylang`: for German "Preview" for "preview" and "Turm" for "tower" (any case), else the word.
    static std::string xlate(const std::string& word);
};

}  // namespace mg
