/*
 * Runs settings texts through parseSettings() and settings files through loadSettings(), and
 * checks the values or the error that come back in a SettingsResult. parseSettings() gets the
 * text, the name that its messages begin with and the folder that relative paths start from;
 * loadSettings() gets a path, where an empty one means the default file. The last test changes
 * XDG_CONFIG_HOME for the whole process and puts it back at its end.
 */
#include "platform/settings.h"

#include "platform/child_process.h"
#include "platform/temp_folder.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

namespace mg {
namespace {

using test::TempFolder;

TEST(Settings, AbsentKeysKeepTheirDefaults) {
    // For these three keys null counts as absent. For a number it is an error, as the
    // banner_height case further down shows.
    for (const char* text : {"{}", R"({"service_host": null, "ca_file": null, "ad_publisher_key": null})"}) {
        SettingsResult r = parseSettings(text, "config.json", "/");
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.settings.service_host, "");
        EXPECT_EQ(r.settings.ca_file, "");
        EXPECT_EQ(r.settings.share_multiplier, 0);
        EXPECT_EQ(r.settings.package_prefix, "org.example.minigames.");
        EXPECT_EQ(r.settings.ad_publisher_key, "");
        EXPECT_EQ(r.settings.banner_width, 0);
        EXPECT_EQ(r.settings.banner_height, 0);
        EXPECT_EQ(r.settings.debug_pattern, 178);
    }
}

TEST(Settings, EveryKeyReachesItsField) {
    TempFolder dir;
    // The file has to exist before parsing, because a ca_file that does not name a readable
    // regular file is an error.
    test::writeFile(dir / "ca.pem", "certificates");
    SettingsResult r = parseSettings(R"({"service_host": "[::1]:8443", "ca_file": "ca.pem", "share_multiplier": -77,
        "package_prefix": "com.example.", "ad_publisher_key": "k-123", "banner_width": 320, "banner_height": 50,
        "debug_pattern": 255})",
                                     "config.json", dir.path());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.settings.service_host, "[::1]:8443");
    EXPECT_EQ(r.settings.ca_file, (dir / "ca.pem").string());  // relative to the settings file
    EXPECT_EQ(r.settings.share_multiplier, -77);
    EXPECT_EQ(r.settings.package_prefix, "com.example.");
    EXPECT_EQ(r.settings.ad_publisher_key, "k-123");
    EXPECT_EQ(r.settings.banner_width, 320);
    EXPECT_EQ(r.settings.banner_height, 50);
    EXPECT_EQ(r.settings.debug_pattern, 255);
    // The ports 1 and 65535 are the ends of the accepted range; 0 and 65536 are among the bad
    // settings below. The doubled braces in the format string give single ones in the JSON.
    for (const char* host : {"example.org", "localhost:8443", "10.0.0.2:1", "my_host.example:65535"})
        EXPECT_TRUE(parseSettings(fmt::format(R"({{"service_host": "{}"}})", host), "c", "/").ok()) << host;
}

TEST(Settings, BadSettingsGiveOneLineThatSaysWhatIsWrongAndWhatIsAccepted) {
    // Shared by the cases where the object or a key is not recognised, so a new settings key has
    // to be added to this list too.
    const std::string keys =
        "accepted keys: service_host, ca_file, share_multiplier, package_prefix, ad_publisher_key, banner_width, "
        "banner_height, debug_pattern";
    // `says` is the beginning of the expected message, not necessarily all of it.
    struct Case {
        const char* text;
        std::string says;
    };
    // The parse errors give the place where reading stopped: in {"debug_pattern": 12,} the comma
    // is character 21, and column 22 is the brace after it. The numeric cases sit just outside
    // their ranges, such as 0 and 256 for 1 to 255, and 3000000000 is more than a 32-bit int
    // holds.
    const Case cases[] = {
        {"", "config.json: not valid JSON (parse error at line 1, column 1"},
        {R"({"debug_pattern": 12,})", "config.json: not valid JSON (parse error at line 1, column 22"},
        {"[1, 2]", "config.json: the settings must be one JSON object, not an array; " + keys},
        {R"("service_host")", "config.json: the settings must be one JSON object, not a string; " + keys},
        {R"({"sevice_host": "example.org"})", "config.json: unknown key \"sevice_host\"; " + keys},
        {R"({"fullscreen": true})", "config.json: unknown key \"fullscreen\"; " + keys},
        {R"({"line\nbreak": 1})", "config.json: unknown key \"line\\nbreak\"; " + keys},
        {R"({"share_multiplier": "31"})", "config.json: \"share_multiplier\" must be a whole number, not a string"},
        {R"({"share_multiplier": 1.5})",
         "config.json: \"share_multiplier\" must be a whole number, not a fractional number"},
        {R"({"share_multiplier": 3000000000})",
         "config.json: \"share_multiplier\" must be a whole number, not 3000000000"},
        {R"({"debug_pattern": 0})", "config.json: \"debug_pattern\" must be a whole number from 1 to 255, not 0"},
        {R"({"debug_pattern": 256})", "config.json: \"debug_pattern\" must be a whole number from 1 to 255, not 256"},
        {R"({"debug_pattern": true})",
         "config.json: \"debug_pattern\" must be a whole number from 1 to 255, not a boolean"},
        {R"({"banner_width": -1})", "config.json: \"banner_width\" must be a whole number, 0 or more, not -1"},
        {R"({"banner_height": null})", "config.json: \"banner_height\" must be a whole number, 0 or more, not a null"},
        {R"({"package_prefix": 7})", "config.json: \"package_prefix\" must be a string, not a number"},
        {R"({"service_host": ["a"]})", "config.json: \"service_host\" must be a string, not an array"},
        {R"({"service_host": "https://example.org"})",
         "config.json: \"service_host\" must be a host or host:port, such as \"example.org\" or \"example.org:8443\" "
         "(no scheme or path), not \"https://example.org\""},
        {R"({"service_host": "example.org/api"})", "config.json: \"service_host\" must be a host or host:port"},
        {R"({"service_host": "example.org:0"})", "config.json: \"service_host\" must be a host or host:port"},
        {R"({"service_host": "example.org:65536"})", "config.json: \"service_host\" must be a host or host:port"},
        {R"({"service_host": "[::1"})", "config.json: \"service_host\" must be a host or host:port"},
        {R"({"ca_file": "/no/such/ca.pem"})",
         "config.json: \"ca_file\" names /no/such/ca.pem, which is not a file that can be read"},
        {R"({"ca_file": "/dev/null"})", "config.json: \"ca_file\" names /dev/null, which is not a regular file"},
        {R"({"ca_file": "tmp"})", "config.json: \"ca_file\" names /tmp, which is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With "/" as the folder of the settings file, the relative ca_file "tmp" becomes /tmp, a
        // folder, and so gives the message about a regular file.
        SettingsResult r = parseSettings(c.text, "config.json", "/");
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.starts_with(c.says)) << r.error;
        // This also holds for the key with a line break in it, which the message shows as a
        // backslash and an n.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_EQ(r.settings.debug_pattern, 178);  // bad settings give no half-read ones
    }
}

TEST(Settings, PublisherKeyNeverAppearsInAMessage) {
    // The four texts fail in different ways: a number instead of a string, a second string after
    // the value, an array, and a raw line break inside the string. A message that quoted the
    // value, or the text around a parse error, would show the digits.
    const char* texts[] = {
        R"({"ad_publisher_key": 31415926})",
        R"({"ad_publisher_key": "pk-31415926" "x"})",
        R"({"ad_publisher_key": ["pk-31415926"]})",
        R"({"ad_publisher_key": "pk-31415926
    "})",
    };
    for (const char* text : texts) {
        SettingsResult r = parseSettings(text, "config.json", "/");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.find("31415926"), std::string::npos) << r.error;
    }
    SettingsResult good = parseSettings(R"({"ad_publisher_key": "pk-31415926"})", "config.json", "/");
    ASSERT_TRUE(good.ok());
    // The summary says that a key is set without giving its value.
    std::string line = describeSettings(good.settings);
    EXPECT_EQ(line.find("31415926"), std::string::npos) << line;
    EXPECT_NE(line.find("ad_publisher_key=set"), std::string::npos) << line;
}

TEST(Settings, FileComesFromTheFlagElseTheConfigFolder) {
    TempFolder dir;
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv(), because the text that getenv() points to may change or go away when
    // the variable is set. After this oldXdg is only compared with null.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);

    EXPECT_EQ(defaultSettingsFile(), dir / "minigames/config.json");
    // A missing file is accepted here because no path was named. The same absence under a named
    // path is an error, as absent.json shows below.
    SettingsResult missingDefault = loadSettings("");
    EXPECT_TRUE(missingDefault.ok()) << missingDefault.error;  // no settings file: the defaults

    std::filesystem::create_directories(dir / "minigames");
    test::writeFile(dir / "minigames/config.json", R"({"banner_width": 320})");
    EXPECT_EQ(loadSettings("").settings.banner_width, 320);
    test::writeFile(dir / "other.json", R"({"banner_width": 480})");
    // The default file with 320 is still there, so 480 shows that the named file takes its place.
    EXPECT_EQ(loadSettings(dir / "other.json").settings.banner_width, 480);

    struct Case {
        std::filesystem::path file;
        std::string says;
    };
    // 1,048,577 spaces, one byte more than 1 MiB.
    test::writeFile(dir / "huge.json", std::string((1 << 20) + 1, ' '));
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    const Case cases[] = {
        {dir / "absent.json", "cannot read the settings file " + (dir / "absent.json").string() +
                                  ": No such file or directory; accepted: a JSON file of settings"},
        {dir / "minigames", "cannot read the settings file " + (dir / "minigames").string() + ": it is a folder"},
        {dir / "huge.json",
         "cannot read the settings file " + (dir / "huge.json").string() + ": it is larger than 1 MiB"},
        {dir / "fifo.json", "cannot read the settings file " + (dir / "fifo.json").string() + ": it is a FIFO"},
    };
    // In a child, with a time limit: a FIFO holds up a plain open for ever.
    test::ChildReport report = test::runInChild([&] {
        // The child gathers every error that does not begin as expected and returns them as one
        // text, so an empty report means that all the cases held.
        std::string wrong;
        for (const Case& c : cases)
            if (std::string error = loadSettings(c.file).error; !error.starts_with(c.says)) wrong += error + "\n";
        return wrong;
    });
    EXPECT_EQ(report.failure, "");
    test::writeFile(dir / "bad.json", R"({"debug_pattern": 300})");
    // Messages about the content begin with the path that was loaded, just as those from
    // parseSettings() begin with the name it was given.
    EXPECT_TRUE(loadSettings(dir / "bad.json").error.starts_with((dir / "bad.json").string() + ": \"debug_pattern\""));

    // A variable that was not set before has to be removed, as setting it to an empty text would
    // not be the same state for the tests that follow.
    if (oldXdg) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace mg
