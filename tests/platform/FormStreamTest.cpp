// SPDX-License-Identifier: MIT
#include <ZirvRuler/FormStream.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zirv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The order matters: SampleTable lists the identifiers in this same order, and the write log shows
// the ordinal, so shDark appears as "Shade=1".
enum TShade : std::uint8_t { shLight, shDark, shClear };

// A class apart from TSample, so that a Link naming a TSample can be refused for its class and not
// for an unknown name.
class TTarget : public TComponent {
 public:
  using TComponent::TComponent;
};

// A component of every kind of property. Size is stored multiplied by Scale, which therefore
// has to be restored first; every write is logged, so that a refused form shows it wrote nothing.
class TSample : public TComponent {
 public:
  using TComponent::TComponent;

  // Divides the held product by the current scale, so Size is meaningful only after Scale is set.
  // With Scale 3, SetSize(2) holds 6 and this returns 2. A scale of 0 must not be set, since this
  // would divide by it.
  Integer Size() const { return FSize / FScale; }
  // The argument stores the product and passes it on in one expression, so the log shows the held
  // value: SetSize(2) at Scale 3 logs "Size=6", not "Size=2".
  void SetSize(Integer Value) { Log("Size", FSize = WrapMul(Value, FScale)); }
  Integer Count() const { return FCount; }
  void SetCount(Integer Value) { Log("Count", FCount = Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { Log("Visible", FVisible = Value); }
  TShade Shade() const { return FShade; }
  void SetShade(TShade Value) { Log("Shade", FShade = Value); }
  Integer Scale() const { return FScale; }
  // FSize is left as it is, so a later change of scale changes what Size() returns: 2 set at Scale
  // 1 and then Scale 3 reads back as 2 / 3 = 0. This makes the order of restoring visible to the
  // tests.
  void SetScale(Integer Value) { Log("Scale", FScale = Value); }
  TTarget* Link() const { return FLink; }
  void SetLink(TTarget* Value) {
    FLink = Value;
    // A pointer has no fixed number to compare, so only the fact of the write is logged, with a
    // constant 0. OnChange does the same.
    Log("Link", 0);
  }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) {
    FOnChange = std::move(Value);
    Log("OnChange", 0);
  }

  // Public, so that a test can clear what its own setup logged and then compare only the writes of
  // the read that follows.
  std::vector<std::string> Writes;

 private:
  // The inner parentheses are needed: without them Name + "=" would add two character pointers,
  // which does not compile.
  void Log(const char* Name, Integer Value) { Writes.push_back(Name + ("=" + IntToStr(Value))); }

  // These initial values equal the defaults declared in SampleTable. If the two drift apart, a new
  // sample no longer writes the short form that the first test expects.
  Integer FSize = 10;
  Integer FCount = 0;
  bool FVisible = true;
  TShade FShade = shLight;
  Integer FScale = 1;
  TTarget* FLink = nullptr;
  TNotifyEvent FOnChange;
};

const TPropTable& SampleTable() {
  // Built once, by the first call, and shared by all tests. The order of the push_back calls is
  // the order of the lines in a written form, and also the order of restoring, apart from
  // properties marked RestoreFirst.
  static const TPropTable table = [] {
    using S = TSample;
    TPropTable t{"TSample", {}};
    t.Properties.push_back(IntegerProperty<S>("Size", 10, &S::Size, &S::SetSize));
    // Size is held multiplied by the Scale the form restores.
    std::get<TOrdinalAccess>(t.Properties.back().Access).Unstorable =
        [](const TComponent&, Integer Value, const TFormValues& Form) -> std::string {
      // Multiplied in 64 bits so that the product itself cannot overflow: 536870912 at Scale 4
      // gives 2147483648, one more than an Integer holds. Where the form yields no Scale, its
      // default 1 is used.
      const std::int64_t held = std::int64_t{Value} * Form.Ordinal("Scale").value_or(1);
      // A product that changes when wrapped to 32 bits does not fit, and is refused with this
      // reason before any setter runs.
      return held == WrapToInteger(held) ? "" : "too large for the scale";
    };
    // Without a default there is nothing to compare with, so Count is written even when it is 0,
    // and a form that leaves it out does not touch it.
    t.Properties.push_back(IntegerProperty<S>("Count", std::nullopt, &S::Count, &S::SetCount));
    t.Properties.push_back(BooleanProperty<S>("Visible", true, &S::Visible, &S::SetVisible));
    t.Properties.push_back(EnumProperty<S, TShade>(
        "Shade", "TShade", {"shLight", "shDark", "shClear"}, shLight, &S::Shade, &S::SetShade));
    t.Properties.push_back(IntegerProperty<S>("Scale", 1, &S::Scale, &S::SetScale));
    // Marks the property pushed just above, so it must stay directly after Scale. It moves Scale
    // to the front when restoring only; in the written text Scale keeps its place after Shade.
    t.Properties.back().RestoreFirst = true;
    t.Properties.push_back(ClassProperty<S, TTarget>("Link", "TTarget", &S::Link, &S::SetLink));
    t.Properties.push_back(
        MethodProperty<S, TNotifyEvent>("OnChange", "TNotifyEvent", &S::OnChange, &S::SetOnChange));
    return t;
  }();
  return table;
}

class FormStreamTest : public ::testing::Test {
 protected:
  FormStreamTest() {
    // This name is what a written form shows after "Link =" when no binder is passed, and the one
    // Read looks up.
    target.SetName("Target1");
    names.AddComponent(target);
    // A component that exists under a valid name but has the wrong class for Link.
    names.AddComponent("NotATarget", other);
    // Counts its calls, so a test can tell this handler from the empty lambda it set on the
    // component it wrote.
    names.AddMethod<TNotifyEvent>("Sample1Change", [this](TObject&) { ++changes; });
    // Its signature differs from TNotifyEvent, so the name is known but cannot be bound to
    // OnChange.
    names.AddMethod<std::function<void()>>("WrongKind", [] {});
  }

  // Without a binder, references take the component's own name, and the handler's name is formed
  // from the object and the event: Sample1 and OnChange give Sample1Change.
  std::string Write(const TSample& s, const TFormBinder* b = nullptr) {
    return WriteComponentText(s, "Sample1", SampleTable(), b);
  }
  void Read(TSample& s, std::string_view text) {
    ReadComponentText(s, text, SampleTable(), &names);
  }

  TSample sample{nullptr};
  TTarget target{nullptr};
  TSample other{nullptr};
  // Declared after the components registered in it, so it is destroyed before them.
  TFormNames names;
  int changes = 0;
};

TEST_F(FormStreamTest, WritesWhatDiffersFromItsDefaultAndWhatHasNone) {
  EXPECT_EQ(Write(sample), "object Sample1: TSample\n  Count = 0\nend\n");

  // Scale goes first here too: setting Size to -7 before Scale 3 would leave -7 held, and -7 / 3
  // reads back as -2.
  sample.SetScale(3);
  sample.SetSize(-7);
  sample.SetVisible(false);
  sample.SetShade(shClear);
  sample.SetLink(&target);
  sample.SetOnChange([](TObject&) {});
  EXPECT_EQ(Write(sample),
            "object Sample1: TSample\n"
            "  Size = -7\n"
            "  Count = 0\n"
            "  Visible = False\n"
            "  Shade = shClear\n"
            "  Scale = 3\n"
            "  Link = Target1\n"
            "  OnChange = Sample1Change\n"
            "end\n");
}

TEST_F(FormStreamTest, ReadsBackWhatItWrote) {
  sample.SetScale(4);
  // The lowest value that Scale 4 can hold: -536870912 * 4 is exactly INT32_MIN.
  sample.SetSize(INT32_MIN / 4);
  sample.SetCount(INT32_MAX);
  sample.SetVisible(false);
  sample.SetShade(shDark);
  sample.SetLink(&target);
  sample.SetOnChange([](TObject&) {});

  TSample copy(nullptr);
  Read(copy, Write(sample));
  EXPECT_EQ(copy.Scale(), 4);
  EXPECT_EQ(copy.Size(), INT32_MIN / 4);
  EXPECT_EQ(copy.Count(), INT32_MAX);
  EXPECT_FALSE(copy.Visible());
  EXPECT_EQ(copy.Shade(), shDark);
  EXPECT_EQ(copy.Link(), &target);
  ASSERT_TRUE(copy.OnChange());
  copy.OnChange()(copy);
  EXPECT_EQ(changes, 1);  // the handler the binder knows by that name
}

TEST_F(FormStreamTest, RestoresTheFirstMarkedThenTheTableOrderWhateverTheTextsOrder) {
  Read(sample,
       "object Sample1: TSample\n  Shade = shDark\n  Size = 2\n  Count = 1\n  Scale = 3\nend\n");
  // Scale comes first although the text gives it last, so Size is held as 2 * 3 = 6. Visible is
  // missing from the text and is still written, with its default.
  EXPECT_THAT(sample.Writes, ElementsAre("Scale=3", "Size=6", "Count=1", "Visible=1", "Shade=1"));
  EXPECT_EQ(sample.Size(), 2);
}

TEST_F(FormStreamTest, AcceptsTheLayoutsPeopleWrite) {
  Read(sample,
       "\r\n"
       "OBJECT   Sample1 :TSample  \r\n"
       "\r\n"
       "\tsize=-2147483648\r\n"
       "  visible   =   false\r\n"
       "  SHADE = SHCLEAR\r\n"
       "  count = 00042\r\n"
       "End\r\n"
       "\r\n  \n");
  EXPECT_EQ(sample.Size(), INT32_MIN);
  EXPECT_FALSE(sample.Visible());
  EXPECT_EQ(sample.Shade(), shClear);
  EXPECT_EQ(sample.Count(), 42);
}

TEST_F(FormStreamTest, APropertyLeftOutGetsItsDeclaredDefault) {
  sample.SetScale(2);
  sample.SetSize(3);
  sample.SetCount(4);
  sample.SetVisible(false);
  sample.SetShade(shDark);
  sample.SetLink(&target);
  // Drops the writes of the setup above, so that the log holds only what Read does.
  sample.Writes.clear();
  Read(sample, "object Sample1: TSample\n  Count = 5\nend");
  // Defaults go through the same setters in the same order: Scale is back at 1 before Size takes
  // its 10, which is therefore held as 10 and not 20.
  EXPECT_THAT(sample.Writes, ElementsAre("Scale=1", "Size=10", "Count=5", "Visible=1", "Shade=0"));
  EXPECT_EQ(sample.Link(), &target);  // no default: what the form leaves out stays
}

struct BadForm {
  const char* what;
  const char* text;
  int line;
  const char* property;  // "" where the fault is not in a property's line
  // Only a part of the message, so two rows may share a text and check different parts of it.
  const char* reason;
};

// A text starting with '+' follows valid properties, which must not have been applied.
constexpr const char* kHead = "object Sample1: TSample\n  Size = 5\n  Scale = 2\n";

// A property is reported in the table's spelling ("size" as Size), and a form cut short names the
// last property read. A default that does not fit is reported on the line of 'end', since the
// property has no line of its own: 10 * 300000000 exceeds 32 bits.
const BadForm kBadForms[] = {
    {"empty", "", 1, "", "empty"},
    {"blank", "\n   \n\t\n", 1, "", "empty"},
    {"no header", "  Size = 5\nend\n", 1, "", "'object Name: TSample' expected"},
    {"header without a name", "object : TSample\nend\n", 1, "", "expected"},
    {"header without a class", "object Sample1\nend\n", 1, "", "expected"},
    {"header with more", "object Sample1: TSample x\nend\n", 1, "", "expected"},
    {"another class", "\nobject Sample1: TOther\nend\n", 2, "", "a TOther, not a TSample"},
    {"truncated after a property", "+", 4, "Scale", "ends before its 'end'"},
    {"truncated in a line", "+  Cou", 4, "Cou", "'=' expected"},
    {"truncated after the header", "object Sample1: TSample\n", 2, "", "ends before its 'end'"},
    {"not a property line", "+  = 3\nend\n", 4, "", "'Name = value' or 'end' expected"},
    {"a nested object", "+  object Inner: TSample\nend\nend\n", 4, "object", "'=' expected"},
    {"no equals sign", "+  Count 3\nend\n", 4, "Count", "'=' expected"},
    {"unknown property", "+  Weight = 3\nend\n", 4, "Weight", "no such published property"},
    {"missing value", "+  Count =\nend\n", 4, "Count", "missing"},
    {"word for an integer", "+  Count = ten\nend\n", 4, "Count", "'ten' is not of type Integer"},
    {"fraction", "+  Count = 1.5\nend\n", 4, "Count", "not of type Integer"},
    {"plus sign", "+  Count = +3\nend\n", 4, "Count", "not of type Integer"},
    {"two numbers", "+  Count = 3 4\nend\n", 4, "Count", "not of type Integer"},
    {"hexadecimal", "+  Count = $10\nend\n", 4, "Count", "not of type Integer"},
    {"Boolean for an integer", "+  Count = True\nend\n", 4, "Count", "not of type Integer"},
    {"just above the range", "+  Count = 2147483648\nend\n", 4, "Count",
     "outside the 32-bit range"},
    {"just below the range", "+  Count = -2147483649\nend\n", 4, "Count", "outside the 32-bit"},
    {"far outside the range", "+  Count = 99999999999999999999999\nend\n", 4, "Count", "outside"},
    {"number for a Boolean", "+  Visible = 1\nend\n", 4, "Visible", "not of type Boolean"},
    {"unknown identifier", "+  Shade = shBlue\nend\n", 4, "Shade",
     "'shBlue' is not of type TShade"},
    {"ordinal for an enumeration", "+  Shade = 1\nend\n", 4, "Shade", "not of type TShade"},
    {"given twice", "+  Count = 1\n  size = 2\nend\n", 5, "Size", "twice, first on line 2"},
    {"text after end", "+end\n\n  Count = 1\n", 6, "", "text after 'end'"},
    {"second object", "+end\nobject Sample2: TSample\nend\n", 5, "", "text after 'end'"},
    {"unknown component", "+  Link = Nobody\nend\n", 4, "Link", "no component named 'Nobody'"},
    {"component of another class", "+  Link = NotATarget\nend\n", 4, "Link", "is not a TTarget"},
    {"number for a component", "+  Link = 12\nend\n", 4, "Link", "not of type TTarget"},
    {"unknown handler", "+  OnChange = Nope\nend\n", 4, "OnChange", "no handler named 'Nope'"},
    {"handler of another kind", "+  OnChange = WrongKind\nend\n", 4, "OnChange",
     "'WrongKind' is not a TNotifyEvent"},
    {"a nested object says so", "+  object Inner: TSample\nend\nend\n", 4, "object",
     "a form holds one component, without nested objects"},
    {"end with more", "+end.\n", 4, "", "'end' stands alone on its line, not as 'end.'"},
    {"a BOM inside the text", "+\xEF\xBB\xBF  Count = 1\nend\n", 4, "",
     "'Name = value' or 'end' expected"},
    {"a value the scale takes beyond 32 bits",
     "object Sample1: TSample\n  Scale = 4\n  Size = 536870912\nend\n", 3, "Size",
     "too large for the scale"},
    {"a default the scale takes beyond 32 bits",
     "object Sample1: TSample\n  Scale = 300000000\n\nend\n", 4, "Size",
     "its default 10, left in force: too large for the scale"},
    {"dotted handler", "+  OnChange = Form1.Change\nend\n", 4, "OnChange", "not of type"},
};

TEST_F(FormStreamTest, RefusesABadFormWholeNamingTheLineAndTheProperty) {
  for (const BadForm& c : kBadForms) {
    std::string text = c.text;
    if (text.starts_with('+')) text = kHead + text.substr(1);
    SCOPED_TRACE(c.what);
    // A new sample for each row, so the log checked below belongs to this form alone.
    TSample s(nullptr);
    try {
      Read(s, text);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_EQ(e.Property(), c.property) << e.what();
      EXPECT_THAT(e.what(), HasSubstr("line " + std::to_string(c.line)));
      // A fault outside a property's line has no property to look for in the message.
      if (*c.property) {
        EXPECT_THAT(e.what(), HasSubstr(std::string("property ") + c.property));
      }
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
    // Rows that begin with kHead hold a valid Size and Scale before the fault, so an empty log
    // shows that the whole text is checked before the first setter runs.
    EXPECT_THAT(s.Writes, IsEmpty()) << "half restored";
  }
}

TEST_F(FormStreamTest, AcceptsABomAndTheLargestValueTheScaleHolds) {
  // -536870912 * 4 is exactly INT32_MIN and is accepted, while the positive 536870912 is refused
  // in kBadForms.
  Read(sample, "\xEF\xBB\xBFobject Sample1: TSample\n  Scale = 4\n  Size = -536870912\nend\n");
  EXPECT_EQ(sample.Size(), -536870912);
}

// A message shows a short, escaped start of what the form held, whatever that was.
TEST_F(FormStreamTest, AMessageQuotesAShortEscapedStartOfTheText) {
  const std::string huge(10'000'000, 'x');
  struct Row {
    const char* what;
    // A std::string rather than a character pointer, so that the row with a NUL keeps the
    // character after it. That row gives its length, 11, for the same reason.
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {"ten megabytes", "Count = " + huge,
       "line 2, property Count: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' is not of type "
       "Integer"},
      {"ten megabytes of digits", "Count = " + std::string(10'000'000, '9'),
       "line 2, property Count: 9999999999999999999999999999999999999999... is outside the "
       "32-bit range"},
      {"a NUL",
       std::string("Count = 1\0"
                   "2",
                   11),
       "line 2, property Count: '1\\x002' is not of type Integer"},
      {"not UTF-8", "Shade = \xFF\xFEsh",
       "line 2, property Shade: '\\xFF\\xFEsh' is not of type TShade"},
      {"quotes and backslashes", "Shade = it's\\",
       "line 2, property Shade: 'it\\'s\\\\' is not of type TShade"},
      {"a name of ten megabytes", huge + " = 1",
       "line 2, property xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...: no such published "
       "property of TSample"},
      {"another class of ten megabytes", "",
       "line 1: the form holds a Txxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..., not a TSample"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A row without text stands for a fault in the header, where the class name itself is the long
    // part. The others put their line second, under a valid header.
    const std::string text = row.text.empty() ? "object Sample1: T" + huge + "\nend\n"
                                              : "object Sample1: TSample\n" + row.text + "\nend\n";
    try {
      Read(sample, text);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      // The whole message is compared, so the place of the cut and the escapes are both fixed
      // here.
      EXPECT_EQ(e.what(), row.message);
    }
  }
}

TEST_F(FormStreamTest, WithoutABinderNoNameCanBeBound) {
  const std::string text = "object Sample1: TSample\n  Link = Target1\nend\n";
  // Target1 is a valid name that the fixture's binder knows; only the missing binder makes it
  // fail.
  EXPECT_THROW(ReadComponentText(sample, text, SampleTable()), EReadError);
  sample.SetOnChange([](TObject&) {});
  // Writing needs no binder, so this form is well formed and its handler has a name; only the
  // reading below cannot resolve it.
  const std::string withHandler = Write(sample);
  sample.Writes.clear();
  EXPECT_THROW(ReadComponentText(sample, withHandler, SampleTable()), EReadError);
  EXPECT_THAT(sample.Writes, IsEmpty());
}

// A binder that names things its own way, and sees what it is asked for.
class TRenamingBinder : public TFormNames {
 public:
  std::string ComponentName(const TComponent&) const override { return Component; }
  // Puts the event first, unlike the default naming: OnChange of Sample1 becomes OnChange_Sample1.
  std::string MethodName(std::string_view Owner, std::string_view Event) const override {
    return std::string(Event) + "_" + std::string(Owner);
  }
  // Records the request, then leaves the lookup to the base class, so binding works as in
  // TFormNames. The method is const, hence the mutable Asked.
  bool FindMethod(std::string_view Event, std::string_view Name, std::any& Handler) const override {
    Asked.emplace_back(std::string(Event) + ":" + std::string(Name));
    return TFormNames::FindMethod(Event, Name, Handler);
  }

  std::string Component = "Renamed";
  mutable std::vector<std::string> Asked;
};

TEST_F(FormStreamTest, TheBinderNamesReferencesAndHandlers) {
  TRenamingBinder binder;
  // Registered under the names that the two overrides produce; otherwise the form written below
  // could not be read back.
  binder.AddComponent("Renamed", target);
  binder.AddMethod<TNotifyEvent>("OnChange_Sample1", [](TObject&) {});
  sample.SetLink(&target);
  sample.SetOnChange([](TObject&) {});
  const std::string text = Write(sample, &binder);
  EXPECT_THAT(text, HasSubstr("  Link = Renamed\n"));
  EXPECT_THAT(text, HasSubstr("  OnChange = OnChange_Sample1\n"));

  TSample copy(nullptr);
  ReadComponentText(copy, text, SampleTable(), &binder);
  EXPECT_EQ(copy.Link(), &target);
  EXPECT_TRUE(copy.OnChange());
  // One handler in the form leads to one lookup, which receives the event as well as the name.
  EXPECT_THAT(binder.Asked, ElementsAre("OnChange:OnChange_Sample1"));
}

TEST_F(FormStreamTest, RefusesToWriteAFormThatWouldNotReadBack) {
  EXPECT_THROW(WriteComponentText(sample, "", SampleTable()), EWriteError);
  EXPECT_THROW(WriteComponentText(sample, "Sample 1", SampleTable()), EWriteError);

  TTarget unnamed(nullptr);
  sample.SetLink(&unnamed);
  EXPECT_THROW(Write(sample), EWriteError);

  // Cleared so that the unnamed target cannot make the next write throw.
  sample.SetLink(nullptr);
  sample.SetOnChange([](TObject&) {});
  TRenamingBinder binder;
  EXPECT_EQ(Write(sample, &binder),
            "object Sample1: TSample\n  Count = 0\n  OnChange = OnChange_Sample1\nend\n");
  // A binder's answer is checked as well: a dotted name is not a form identifier and could not be
  // read back.
  binder.Component = "a.b";
  sample.SetLink(&target);
  EXPECT_THROW(Write(sample, &binder), EWriteError);

  sample.SetLink(nullptr);
  // The enum has a fixed underlying type, so 7 is a valid value of it, but the table has only
  // three identifiers.
  sample.SetShade(static_cast<TShade>(7));
  // Caught by hand instead of with EXPECT_THROW, to check that the message names the property.
  try {
    Write(sample);
    ADD_FAILURE() << "wrote a value without an identifier";
  } catch (const EWriteError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Shade"));
  }
}

TEST(FormIdentifier, IsALetterOrUnderscoreThenLettersDigitsUnderscores) {
  for (const char* yes : {"a", "_", "ZirvRuler1", "_x_9"})
    EXPECT_TRUE(IsFormIdentifier(yes)) << yes;
  // The last entry is UTF-8 for accented letters: only ASCII letters count.
  for (const char* no : {"", "1a", "a b", "a.b", "a-b", "\xC3\xA9t\xC3\xA9"})
    EXPECT_FALSE(IsFormIdentifier(no)) << no;
}

}  // namespace
}  // namespace zirv
