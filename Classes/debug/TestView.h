#pragma once

#include <string>
#include <vector>

#include "core/view/ViewBase.h"

namespace zavolo {

class IniAnalyser;

// A screen for developers, opened only by asking the view manager for "TestView"; nothing in the program leads to
// it. It shows one button, which opens a sample message box, in the shared column of PlaceMenu. The class also
// carries test routines, each exercising one utility of the program; no button runs them, a developer binds the one
// wanted. Sample accounts, numbers and files come from settings, and the one routine that writes an account writes
// it to a scratch file of its own, never over the saved account. GL thread only.
class TestView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/TestView.csb";
    static constexpr int kMenuZ = 100;

    // The scratch file of runXmlAnalyserTest, below the writable folder, and its sample account.
    static constexpr const char* kAccountFileSetting = "test-account-file";
    static constexpr const char* kAccountIdSetting = "test-account-id";
    static constexpr const char* kAccountNameSetting = "test-account-name";
    static constexpr const char* kAccountPasswordSetting = "test-account-password";
    static constexpr const char* kAccountTelcodeSetting = "test-account-telcode";
    // The SMS code of the sample registration.
    static constexpr const char* kSmsCodeSetting = "test-sms-code";
    // The JSON text file that runJsonHelper reads.
    static constexpr const char* kJsonFileSetting = "test-json-file";

    static TestView* create();

    bool init() override;
    void onEnter() override;

    // Shows the column with its "Click" button, centred on the canvas.
    void runMessageBox();

    // The test routines.
    void runTempTest();
    void runViewDataTest();
    std::string SerializeTest();
    void DeserializeTest();
    void runAppLogTest();
    void runJsonHelper();
    void runPerformanceTest();
    void runMemoryAnalyze();
    void runRichTextTest();
    void runExpressString();
    void runChinese();
    void runRegexTest();
    void runXmlAnalyserTest();
    void runHttpTest();
    void runTimeTest();
    void runSourcePreloadTest();
    void runMD5Test();
    void runSenderTest();
    void runDrawTest();
    void runChatDataManagerTest();
    void runHttpIconDownloadTest();
    void runIconViewTest();
    void runMessageTipTest();
    void runTemephoneCodeTest();
    void runImageWallTest();
    void onImageWallCallback(int pictureId, const std::string& path);

    // What the routines compute, apart from the screen.
    // The pieces of `text`: a token of one to four bytes in square brackets becomes "[img]", the rest stays text.
    static std::vector<std::string> splitExpressionTokens(const std::string& text);
    // `text` with every "[word]" that the section "Expression" of `ini` names replaced by its value.
    static std::string replaceExpressionTokens(const std::string& text, const IniAnalyser& ini);
    // The lower-case pinyin initials of a GB2312 text; other bytes stay as they are, a character outside the
    // level-1 table is dropped.
    static std::string pinyinInitials(const std::string& gbText);
    // The full path of runXmlAnalyserTest's scratch file: its setting taken below the writable folder. "" when the
    // setting is empty, absolute, climbs out with "..", or names the saved account's own file.
    static std::string scratchAccountPath();
};

// The signed URLs of the sample SMS-code request, registration and sign-in; composed, never sent.
void runSmsTest();
void runRegTest();
void runLoginTest();

// Whether low <= c <= high.
bool In(wchar_t low, wchar_t high, wchar_t c);
// The lower-case pinyin initial of a level-1 GB2312 character (high byte * 256 + low byte); 0 for any other code.
char convert(wchar_t code);
// Whether any byte of `text` is above 160, as the bytes of GB2312 characters are.
bool isChines(const std::string& text);

}  // namespace zavolo
