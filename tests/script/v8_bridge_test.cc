// The engine's CefV8 layer over a real JavaScriptCore context: how a handler's answer becomes
// the page's result or exception, how arguments and properties come across.
#include <gtest/gtest.h>

#include <functional>

#include "engine/webprocess/v8_context.h"
#include "engine/webprocess/v8_value.h"
#include "script_context.h"

namespace {

// Answers every call as told and keeps what it was called with.
class ScriptedHandler : public CefV8Handler {
 public:
  // What Execute returns; false tells the engine that the handler declined the call.
  bool handled = true;
  std::string exception;
  // A function rather than a value, because values can be made only inside an entered context,
  // which holds during the call.
  std::function<CefRefPtr<CefV8Value>()> result;

  // Each call overwrites these two, so they describe the latest one.
  CefString calledName;
  CefV8ValueList calledWith;

  bool Execute(const CefString& name, CefRefPtr<CefV8Value>, const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval, CefString& exceptionOut) override {
    calledName = name;
    calledWith = arguments;
    if (result) retval = result();
    // Set even when the call is declined, so that a test can show it is then ignored.
    if (!exception.empty()) exceptionOut = exception;
    return handled;
  }

 private:
  IMPLEMENT_REFCOUNTING(ScriptedHandler);
};

// Puts a function on the global under the given name. The caller keeps a reference to the same
// handler the function calls, so it can change the answers and read the arguments after
// installing.
CefRefPtr<ScriptedHandler> install(const ScriptContext& script, const char* name) {
  CefRefPtr<ScriptedHandler> handler(new ScriptedHandler);
  Nembra::engine::EnteredContext entered(script.context());
  EXPECT_TRUE(script.context()->GetGlobal()->SetValue(name, CefV8Value::CreateFunction(name, handler.get()),
                                                       V8_PROPERTY_ATTRIBUTE_NONE));
  return handler;
}

struct Answer {
  bool handled;
  const char* exception;
  std::function<CefRefPtr<CefV8Value>()> result;
  const char* pageSees;
};

TEST(V8Bridge, HandlerAnswerBecomesResultOrException) {
  // An exception wins over a result, a declined call drops both, and a handled call without either
  // gives undefined.
  const Answer answers[] = {
      {true, "", [] { return CefV8Value::CreateBool(true); }, "true"},
      {true, "", [] { return CefV8Value::CreateInt(-7); }, "-7"},
      {true, "", [] { return CefV8Value::CreateString("\u00fc\u20ac x"); }, "\u00fc\u20ac x"},
      {true, "", nullptr, "undefined"},
      {true, "", [] { return CefV8Value::CreateUndefined(); }, "undefined"},
      {true, "Wrong arguments", nullptr, "throws Wrong arguments"},
      {true, "boom", [] { return CefV8Value::CreateBool(true); }, "throws boom"},
      {false, "", [] { return CefV8Value::CreateBool(true); }, "undefined"},
      {false, "ignored", nullptr, "undefined"},
  };
  ScriptContext script;
  CefRefPtr<ScriptedHandler> handler = install(script, "probe");
  for (const Answer& a : answers) {
    handler->handled = a.handled;
    handler->exception = a.exception;
    handler->result = a.result;
    EXPECT_EQ(script.eval("probe()"), a.pageSees) << a.pageSees;
  }
  handler->handled = true;
  handler->exception = "typed";
  // The page must catch a real Error object, not a bare string.
  EXPECT_EQ(script.eval("(() => { try { probe(); } catch (e) { return e instanceof Error; } })()"), "true");
}

TEST(V8Bridge, ArgumentsArriveInOrderWithTheirTypesAndTheFunctionName) {
  ScriptContext script;
  CefRefPtr<ScriptedHandler> handler = install(script, "probe");
  // The doubled backslash leaves the escape for JavaScript to turn into a NUL. A raw NUL would end
  // the source early, as eval passes it on as a C string.
  script.eval("probe('a\\u0000b\u00fc', 2, 2.5, true, undefined, null, {k: 1}, probe)");
  EXPECT_EQ(handler->calledName, CefString("probe"));
  const CefV8ValueList& args = handler->calledWith;
  ASSERT_EQ(args.size(), 8u);
  EXPECT_TRUE(args[0]->IsString());
  EXPECT_EQ(args[0]->GetStringValue().ToString(), std::string("a\0b\u00fc", 5));
  EXPECT_TRUE(args[1]->IsInt());
  EXPECT_EQ(args[1]->GetIntValue(), 2);
  EXPECT_FALSE(args[2]->IsInt());
  EXPECT_FALSE(args[2]->IsString());
  // Reading a number as a string gives an empty one, not "2.5".
  EXPECT_TRUE(args[2]->GetStringValue().empty());
  EXPECT_TRUE(args[3]->IsBool() && args[3]->GetBoolValue());
  EXPECT_TRUE(args[4]->IsUndefined());
  EXPECT_TRUE(args[5]->IsNull());
  // Functions are objects too, so the plain object must also be shown not to be one.
  EXPECT_TRUE(args[6]->IsObject() && !args[6]->IsFunction());
  EXPECT_EQ(args[6]->GetValue("k")->GetIntValue(), 1);
  EXPECT_TRUE(args[7]->IsFunction());

  // The list from the call before must not linger when there are no arguments.
  script.eval("probe()");
  EXPECT_TRUE(handler->calledWith.empty());
}

TEST(V8Bridge, PropertyAttributesMapToTheDescriptor) {
  // Each attribute switches off one descriptor flag and leaves the other two on; NONE keeps all
  // three.
  struct Row {
    cef_v8_propertyattribute_t attribute;
    const char* descriptor;  // writable enumerable configurable
  } rows[] = {
      {V8_PROPERTY_ATTRIBUTE_NONE, "true true true"},
      {V8_PROPERTY_ATTRIBUTE_READONLY, "false true true"},
      {V8_PROPERTY_ATTRIBUTE_DONTENUM, "true false true"},
      {V8_PROPERTY_ATTRIBUTE_DONTDELETE, "true true false"},
  };
  ScriptContext script;
  for (const Row& row : rows) {
    // A key of its own for each row, since a property defined earlier would bring its old flags
    // along.
    std::string key = "p" + std::to_string(row.attribute);
    {
      Nembra::engine::EnteredContext entered(script.context());
      EXPECT_TRUE(script.context()->GetGlobal()->SetValue(key, CefV8Value::CreateInt(1), row.attribute));
    }
    std::string d = "Object.getOwnPropertyDescriptor(globalThis, '" + key + "')";
    // Joins the three flags into one text, such as "false true true" for READONLY.
    EXPECT_EQ(script.eval("[" + d + ".writable, " + d + ".enumerable, " + d + ".configurable].join(' ')"),
              row.descriptor);
  }
}

TEST(V8Bridge, NoValuesOutsideAContextAndNoPropertiesOnPrimitives) {
  // Must come before a context is entered; creating a value then gives a null reference.
  EXPECT_FALSE(CefV8Value::CreateBool(true));
  ScriptContext script;
  Nembra::engine::EnteredContext entered(script.context());
  CefRefPtr<CefV8Value> number = CefV8Value::CreateInt(3);
  // A number takes no properties: setting one fails, and reading one gives a null reference rather
  // than an undefined value.
  EXPECT_FALSE(number->SetValue("k", CefV8Value::CreateInt(1), V8_PROPERTY_ATTRIBUTE_NONE));
  EXPECT_FALSE(number->GetValue("k"));
  // Even on an object, a null value is refused.
  EXPECT_FALSE(script.context()->GetGlobal()->SetValue("k", nullptr, V8_PROPERTY_ATTRIBUTE_NONE));
}

}  // namespace
