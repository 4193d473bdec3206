// The page functions as a page sees them: the App's OnContextCreated puts them on a real
// JavaScriptCore global, and openURL reaches a recording xdg-open through ShellExecuteA.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/webprocess/v8_context.h"
#include "recording_opener.h"
#include "runtime/app.h"
#include "script/open_url_handler.h"
#include "script_context.h"

namespace {

using Calls = std::vector<std::vector<std::string>>;

// The context must be entered while the functions are made, since CefV8Value creates nothing
// outside one. The local App reference ends on return, before the page calls anything.
void addPageFunctions(const ScriptContext& script) {
  CefRefPtr<Nembra::App> app(new Nembra::App);
  Nembra::engine::EnteredContext entered(script.context());
  app->OnContextCreated(nullptr, nullptr, script.context());
}

struct Case {
  const char* call;
  const char* result;
  const char* handedOn;  // xdg-open's one argument, or null when nothing may start
};

const Case kCases[] = {
    {"openURL('https://example.test/a b?x=1&y=\u00fc')", "true", "https://example.test/a b?x=1&y=\u00fc"},
    {"openURL('https://')", "true", "https://"},
    {"openURL()", "throws Wrong arguments", nullptr},
    {"openURL(1)", "throws Wrong arguments", nullptr},
    {"openURL('a', 'b')", "throws Wrong arguments", nullptr},
    {"openURL('https://x', 'https://y')", "throws Wrong arguments", nullptr},
    {"openURL(new String('https://x'))", "throws Wrong arguments", nullptr},
    {"openURL('HTTPS://x')", "throws Argument isn't valid", nullptr},
    {"openURL(' https://x')", "throws Argument isn't valid", nullptr},
    {"openURL('javascript:alert(1)')", "throws Argument isn't valid", nullptr},
    {"openURL('')", "throws Argument isn't valid", nullptr},
    {"openURL('https:/')", "throws Argument isn't valid", nullptr},
};

TEST(PageFunctions, OpenUrlChecksItsArgumentAndHandsOnExactlyTheText) {
  RecordingOpener opener;
  ScriptContext script;
  addPageFunctions(script);
  Calls expected;
  for (const Case& c : kCases) {
    EXPECT_EQ(script.eval(c.call), c.result) << c.call;
    if (c.handedOn) expected.push_back({c.handedOn});
  }
  // Wait for the calls that must come, then a little longer for any that must not.
  Calls calls = opener.calls(expected.size());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Enough calls are already there, so this returns at once and picks up any late extra one.
  calls = opener.calls(expected.size());
  // Each call is recorded by its own process and the files are listed in no fixed order, so both
  // sides are sorted before comparing.
  std::sort(calls.begin(), calls.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(calls, expected);
}

TEST(PageFunctions, ShellMetacharactersReachXdgOpenAsOneArgumentAndRunNothing) {
  RecordingOpener opener;
  ScriptContext script;
  addPageFunctions(script);
  const std::string d = opener.folder();
  // Tries four ways for a shell to create a file: $(), backticks, a command after a closing quote,
  // and a redirection. Each has its own file name, so a failure shows which one ran.
  const std::string url = "https://x/$(touch " + d + "/owned1);`touch " + d + "/owned2`|& '; touch " + d +
                          "/owned3; ' \"$HOME\" > " + d + "/owned4";
  std::string literal;  // the URL as a JavaScript string literal
  // Quotes and backslashes are escaped for JavaScript alone, so that openURL receives the url
  // unchanged.
  for (char ch : url) literal += (ch == '\'' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch));
  EXPECT_EQ(script.eval("openURL('" + literal + "')"), "true");
  Calls calls = opener.calls(1);
  // One call with one element: splitting at the spaces would give several arguments.
  ASSERT_EQ(calls, Calls({{url}}));
  for (const char* owned : {"/owned1", "/owned2", "/owned3", "/owned4"})
    EXPECT_NE(access((d + owned).c_str(), F_OK), 0) << owned;
}

TEST(PageFunctions, OpenUrlReturnsFalseWhenNoXdgOpenCanStart) {
  RecordingOpener opener;
  // Must follow the opener's constructor, which puts a working xdg-open on PATH. A start that
  // fails is a false result for the page, not an exception.
  opener.hide();
  ScriptContext script;
  addPageFunctions(script);
  EXPECT_EQ(script.eval("openURL('https://example.test/')"), "false");
}

TEST(PageFunctions, PageMayReplaceThemAndTheNextContextGetsFreshOnes) {
  ScriptContext first;
  addPageFunctions(first);
  EXPECT_EQ(first.eval("typeof openURL + ' ' + typeof closeTab"), "function function");
  // Object.keys lists enumerable properties in the order they were added, so this checks both.
  EXPECT_EQ(first.eval("Object.keys(globalThis).filter(k => k == 'openURL' || k == 'closeTab').join()"),
            "openURL,closeTab");
  // Replacing and deleting work because the properties are neither read-only nor undeletable; they
  // change this context's global alone.
  EXPECT_EQ(first.eval("(globalThis.openURL = 5, typeof openURL)"), "number");
  EXPECT_EQ(first.eval("(delete globalThis.closeTab, typeof closeTab)"), "undefined");

  ScriptContext next;
  addPageFunctions(next);
  EXPECT_EQ(next.eval("typeof openURL + ' ' + typeof closeTab"), "function function");
}

TEST(PageFunctions, OpenUrlHandlerDeclinesAnyOtherName) {
  RecordingOpener opener;
  ScriptContext script;
  {
    // The scope leaves the context again before the page code runs.
    Nembra::engine::EnteredContext entered(script.context());
    script.context()->GetGlobal()->SetValue(
        "other", CefV8Value::CreateFunction("other", new Nembra::OpenUrlHandler), V8_PROPERTY_ATTRIBUTE_NONE);
  }
  EXPECT_EQ(script.eval("other('https://x')"), "undefined");
  // Without arguments openURL would throw "Wrong arguments"; undefined here shows that the name is
  // checked before the arguments.
  EXPECT_EQ(script.eval("other()"), "undefined");
  // There is no call to wait for, so a wrongly started opener gets this long to leave its record.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(opener.calls(0).empty());
}

TEST(PageFunctionsDeathTest, CloseTabEndsTheProcessWithStatusZeroWhateverItsArguments) {
  // Runs the child as a fresh start of the test program; a plain fork would copy only the calling
  // thread, which is risky once other threads run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* call : {"closeTab()", "closeTab(1, 2)"}) {
    // Status 3 tells a closeTab that returned from one that ended the process with 0.
    EXPECT_EXIT(
        {
          ScriptContext script;
          addPageFunctions(script);
          script.eval(call);
          std::_Exit(3);  // closeTab returned
        },
        ::testing::ExitedWithCode(0), "")
        << call;
  }
}

}  // namespace
