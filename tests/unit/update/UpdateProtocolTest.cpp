#include "update/UpdateProtocol.h"

#include "update/HttpClient.h"
#include "update/Sha256.h"

#include <fstream>
#include <gtest/gtest.h>

namespace q407::update {
namespace {

UpdateComponent Mouse() {
    UpdateComponent component;
    component.hexVersions = 1;
    component.connection = 2;
    component.version = 0x0103;
    component.vendor = "Q407";
    component.chip = "3395";
    component.type = "MS";
    component.name = "Ms";
    return component;
}

TEST(UpdateRequest, AppKeyAndBodyCarryTheComponentAndItsVersion) {
    EXPECT_EQ(BuildAppKey(Mouse()), "Q407_1_3395_MS_2");

    // Hexadecimal components send the version in hexadecimal, decimal ones in decimal; the
    // body ends with the zero byte the server expects.
    EXPECT_EQ(BuildRequestBody("K_1_C_T_1", 0x0103, true),
              std::string("app_key=K_1_C_T_1&version=103\0", 30));
    EXPECT_EQ(BuildRequestBody("K_0_ALL_AP_1", 101, false),
              std::string("app_key=K_0_ALL_AP_1&version=101\0", 33));
    EXPECT_EQ(BuildRequestBody("K_1_C_T_1", 0x1ABC, true).find("version=1abc"), 18u);
    // Characters a form would misread are escaped.
    EXPECT_EQ(BuildRequestBody("a&b=c d", 1, false),
              std::string("app_key=a%26b%3Dc%20d&version=1\0", 32));
}

TEST(UpdateAnswer, MembersAreReadAndMissingOnesAreEmpty) {
    auto answer = ParseUpdateAnswer(R"({"path":"https://h/x.bin","name":"Ms","version_name":"V1.2",
        "version":"104","device_id":1})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, "https://h/x.bin");
    EXPECT_EQ(answer->name, "Ms");
    EXPECT_EQ(answer->versionName, "V1.2");
    EXPECT_EQ(answer->version, "104");
    EXPECT_EQ(answer->deviceId, 1);

    answer = ParseUpdateAnswer(R"({"name":7,"device_id":"1","version":null})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, "");
    EXPECT_EQ(answer->version, "");
    EXPECT_EQ(answer->deviceId, 0);

    EXPECT_FALSE(ParseUpdateAnswer("NO_LINK_SERVER"));
    EXPECT_FALSE(ParseUpdateAnswer("[1,2]"));
    EXPECT_FALSE(ParseUpdateAnswer(""));
    EXPECT_FALSE(ParseUpdateAnswer(std::string(5000, '[')));
}

TEST(UpdateAnswer, ServerVersionReadsLikeAnUnsignedNumber) {
    EXPECT_EQ(ParseServerVersion("104", true), 0x104u);
    EXPECT_EQ(ParseServerVersion("104", false), 104u);
    EXPECT_EQ(ParseServerVersion("  0x1F", true), 0x1Fu);
    EXPECT_EQ(ParseServerVersion("12abc", false), 12u);
    EXPECT_EQ(ParseServerVersion("12abcz", true), 0x12ABCu);
    EXPECT_EQ(ParseServerVersion("+7", false), 7u);
    EXPECT_EQ(ParseServerVersion("-1", false), 0u);
    EXPECT_EQ(ParseServerVersion("", true), 0u);
    EXPECT_EQ(ParseServerVersion("0x", true), 0u);
    EXPECT_EQ(ParseServerVersion("99999999999999999999", false), 0xFFFFFFFFu);
    EXPECT_EQ(ParseServerVersion("FFFFFFFFFF", true), 0xFFFFFFFFu);
}

TEST(UpdateAnswer, HexadecimalComponentComparesInBase16) {
    ServerAnswer answer{"https://h/ms.bin", "Ms", "Mouse 1.04", "104", 0};
    UpdateInfo info = EvaluateAnswer(answer, 0x0103, true);
    EXPECT_EQ(info.status, RowState::UpdateAvailable);
    EXPECT_EQ(info.installedVersionText, "V0103");
    EXPECT_EQ(info.serverVersionText, "V104");
    EXPECT_EQ(info.downloadUrl, "https://h/ms.bin");
    EXPECT_EQ(info.versionName, "Mouse 1.04");

    answer.version = "103";
    EXPECT_EQ(EvaluateAnswer(answer, 0x0103, true).status, RowState::UpToDate);
    answer.version = "0fe";
    EXPECT_EQ(EvaluateAnswer(answer, 0x0103, true).status, RowState::UpToDate);
}

TEST(UpdateAnswer, DecimalComponentShowsTheVersionName) {
    ServerAnswer answer{"https://h/app.deb", "Driver", "V1.0.2", "101", 1};
    UpdateInfo info = EvaluateAnswer(answer, 101, false);
    EXPECT_EQ(info.status, RowState::UpToDate);
    EXPECT_EQ(info.installedVersionText, "V0101");

    answer.version = "102";
    info = EvaluateAnswer(answer, 101, false);
    EXPECT_EQ(info.status, RowState::UpdateAvailable);
    EXPECT_EQ(info.serverVersionText, "V1.0.2");
    EXPECT_EQ(info.deviceId, 1);
}

TEST(UpdateAnswer, HostileNamesAndPlainAddressesMakeTheAnswerUnusable) {
    for (const char* name : {"../../x", "a/b", "..", ".", ".hidden", "a\\b", "x\ny"}) {
        const ServerAnswer answer{"https://h/x.bin", name, "", "200", 0};
        EXPECT_EQ(EvaluateAnswer(answer, 1, true).name, "") << name;
    }
    // A newer version may only be fetched over https, or plain http from this machine.
    EXPECT_EQ(EvaluateAnswer({"http://mirror.invalid/x.bin", "Ms", "", "200", 0}, 1, true).name,
              "");
    EXPECT_EQ(EvaluateAnswer({"ftp://h/x.bin", "Ms", "", "200", 0}, 1, true).name, "");
    EXPECT_EQ(EvaluateAnswer({"http://127.0.0.1:8080/x", "Ms", "", "200", 0}, 1, true).name, "Ms");
    // Nothing newer: the address does not matter.
    EXPECT_EQ(EvaluateAnswer({"", "Ms", "", "1", 0}, 1, true).name, "Ms");
}

TEST(UpdateAddresses, PlainHttpOnlyToAHostThatIsThisMachine) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"https://updates.example/x.bin", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.9.8.7/x", true},
        {"http://localhost/x", true},
        {"http://LocalHost:9/x", true},
        {"http://[::1]:8/x", true},
        {"http://user:secret@127.0.0.1/x", true},
        {"http://127.0.0.1.example.com/x", false}, // a remote name that starts like loopback
        {"http://127.0.0.1@example.com/x", false}, // loopback as the user name
        {"http://localhost.example.com/x", false},
        {"http://example.com/127.0.0.1", false},
        {"http://128.0.0.1/x", false},
        {"http://[::2]/x", false},
        {"http://[::ffff:127.0.0.1]/x", false},
        {"ftp://127.0.0.1/x", false},
        {"not a url", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(IsAllowedDownloadUrl(url), allowed) << url;
        EXPECT_EQ(EvaluateAnswer({url, "Ms", "", "200", 0}, 1, true).name.empty(), !allowed) << url;
    }
    EXPECT_TRUE(IsLoopbackHost("[::1]"));
    EXPECT_FALSE(IsLoopbackHost("127.0.0.1.example.com"));
    EXPECT_FALSE(IsLoopbackHost(""));
}

TEST(UpdateAnswer, Sha256IsTakenOnlyAsADigest) {
    struct Case {
        const char* json;
        bool usable;
        std::string sha256;
    };
    const std::vector<Case> cases{
        {R"({"path":"https://h/x","name":"Ms","version":"2"})", true, ""},
        {R"({"path":"https://h/x","name":"Ms","version":"2","sha256":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})",
         true, std::string(64, 'A')},
        {R"({"path":"https://h/x","name":"Ms","version":"2","sha256":"abc"})", false, ""},
        {R"({"path":"https://h/x","name":"Ms","version":"2","sha256":""})", false, ""},
        {R"({"path":"https://h/x","name":"Ms","version":"2","sha256":12})", false, ""},
        {R"({"path":"https://h/x","name":"Ms","version":"2","sha256":"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"})",
         false, ""},
    };
    for (const auto& c : cases) {
        const auto answer = ParseUpdateAnswer(c.json);
        ASSERT_TRUE(answer) << c.json;
        const UpdateInfo info = EvaluateAnswer(*answer, 1, true);
        EXPECT_EQ(!info.name.empty(), c.usable) << c.json;
        if (c.usable) {
            EXPECT_EQ(info.sha256, c.sha256) << c.json;
        }
    }
}

TEST(Sha256Digest, KnownDigestsOfTextAndFiles) {
    const std::string empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    Sha256 nothing;
    EXPECT_EQ(nothing.HexDigest(), empty);
    Sha256 pieces;
    pieces.Add("a", 1);
    pieces.Add("bc", 2);
    EXPECT_EQ(pieces.HexDigest(), abc);

    const auto file = std::filesystem::temp_directory_path() / "q407-sha256-test";
    std::ofstream(file, std::ios::binary) << "abc";
    EXPECT_EQ(Sha256OfFile(file), abc);
    std::filesystem::remove(file);
    EXPECT_FALSE(Sha256OfFile(file).has_value());

    std::string upper = abc;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_TRUE(SameSha256(abc, upper));
    EXPECT_FALSE(SameSha256(abc, empty));
    EXPECT_FALSE(SameSha256("", "")) << "no digest matches nothing";
}

TEST(UpdateFileNames, StayInsideTheDownloadFolder) {
    const std::filesystem::path folder = "/tmp/q407/UpdateData";
    EXPECT_EQ(DownloadFilePath(folder, "Ms", "https://h/files/fw.bin?x=1"), folder / "Ms.bin");
    EXPECT_EQ(DownloadFilePath(folder, "Driver", "https://h/q407.AppImage"),
              folder / "Driver.AppImage");
    EXPECT_EQ(DownloadFilePath(folder, "T62", "https://h/files/updater"), folder / "T62");
    EXPECT_EQ(DownloadFilePath(folder, "T62", "https://h/a.b/updater"), folder / "T62");
    EXPECT_EQ(DownloadFilePath(folder, "T62", "https://h/x.s$h"), folder / "T62");
    EXPECT_EQ(DownloadFilePath(folder, "T62", ""), folder / "T62");
    EXPECT_EQ(DownloadFilePath(folder / "", "Ms", ""), folder / "Ms");
    for (const char* name : {"../../x", "/etc/passwd", "..", "", "a\\..\\b"}) {
        EXPECT_TRUE(DownloadFilePath(folder, name, "https://h/x.bin").empty()) << name;
    }
    EXPECT_FALSE(IsSafeFileName(std::string(129, 'a')));
    EXPECT_TRUE(IsSafeFileName("Mouse firmware 1.2"));
}

TEST(UpdateFileNames, InstalledVersionTexts) {
    EXPECT_EQ(InstalledVersionText(0x0103, true), "V0103");
    EXPECT_EQ(InstalledVersionText(0x12345, true), "V12345");
    EXPECT_EQ(InstalledVersionText(101, false), "V0101");
}

} // namespace
} // namespace q407::update
