// The window built from its stored description: every stored value, the self-sizing label,
// the scroll bars, fixed places on resize, and loud failures for names that do not resolve.
#include "tests/window/WindowFixture.h"

#include "platform/controls/FormLoader.h"
#include "platform/core/Exception.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <string_view>

namespace {

using Description = WindowTest;

// What one control must look like once loaded. The order of the entries matters:
// EveryStoredValueIsApplied matches them to the created children by index, so a new control has to
// be entered at its place in the description.
struct StoredControl {
  const char* name;
  const char* className;
  QRect geometry;
  const char16_t* text;
  int pixelSize; // of the control's font
  bool ownFont;  // ParentFont false
  const char* accessibleName;
};

// Label1's stored 4 x 20 is one space in the original 16-pixel font; here it takes the size
// of one space in the substitute (DejaVu Sans, 16 pixels: 5 x 19).
const StoredControl StoredControls[] = {
    {"Label1", "TLabel", {102, 184, 5, 19}, u"", 16, true, "result"},
    {"Edit1", "TEdit", {56, 16, 97, 21}, u"", 11, false, "first number"},
    {"Edit2", "TEdit", {56, 48, 97, 21}, u"", 11, false, "second number"},
    {"Button1", "TButton", {56, 88, 33, 33}, u"+", 16, true, "plus"},
    {"Button2", "TButton", {104, 88, 33, 33}, u"-", 16, true, "minus"},
    {"Button3", "TButton", {56, 136, 33, 33}, u"*", 16, true, "multiply"},
    {"Button4", "TButton", {104, 136, 33, 33}, u"/", 16, true, "divide"},
    {"Button5", "TButton", {56, 184, 33, 33}, u"=", 11, false, "equals"},
    {"Button6", "TButton", {152, 112, 33, 33}, u"C", 11, false, "clear"},
};

// Gives the caption or the text, whichever the control has. Only a TLabel, TButton or TEdit may be
// passed: what is neither of the first two is taken to be a TEdit.
String TextOf(const QWidget* control) {
  if (auto* label = qobject_cast<const TLabel*>(control)) {
    return label->Caption();
  }
  if (auto* button = qobject_cast<const TButton*>(control)) {
    return button->Caption();
  }
  return qobject_cast<const TEdit*>(control)->Text();
}

TEST_F(Description, EveryStoredValueIsApplied) {
  EXPECT_EQ(form_->objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Калькулятор"));
  // Where the frame ends up on a screen too small for the stored place is OnScreen's.
  EXPECT_EQ(form_->OuterBounds(), QRect(269, 145, 212, 284)) << "stored frame";
  EXPECT_EQ(form_->frameGeometry().size(), QSize(212, 284)) << "outer frame";
  // The stored name is kept apart from the font in use: the description's "MS Sans Serif" can
  // still be asked for, while font() names the substitute.
  EXPECT_EQ(FormLoader::StoredFontName(*form_), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(form_->font().family(), QStringLiteral("DejaVu Sans")) << "named, not substituted";
  // font() gives the family asked for, QFontInfo the one really found. Both are checked, since a
  // missing font would be replaced without notice and the measured sizes would then be off.
  EXPECT_EQ(QFontInfo(form_->font()).family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(form_->font().pixelSize(), 11);
  EXPECT_EQ(QFontMetrics(form_->font()).height(), 13) << "no rescaling happens at 96 dpi";
  EXPECT_EQ(form_->PixelsPerInch(), 96);
  EXPECT_EQ(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));

  // Creation order: the children of the client area in the order the description lists them.
  const QList<QWidget*> created =
      form_->ClientWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // The loop indexes created by the table's positions, so a shorter list must stop the test here.
  ASSERT_EQ(created.size(), static_cast<qsizetype>(std::size(StoredControls)));
  for (std::size_t i = 0; i < std::size(StoredControls); ++i) {
    const StoredControl& expected = StoredControls[i];
    const QWidget* control = created[static_cast<qsizetype>(i)];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(control->objectName(), QString::fromLatin1(expected.name));
    EXPECT_STREQ(control->metaObject()->className(), expected.className);
    EXPECT_EQ(control->geometry(), expected.geometry);
    EXPECT_EQ(TextOf(control), expected.text);
    EXPECT_EQ(QFontInfo(control->font()).pixelSize(), expected.pixelSize);
    // Qt sets this attribute on a widget given a font of its own, not on one that inherits its
    // parent's. It tells the two apart even where the fonts look alike.
    EXPECT_EQ(control->testAttribute(Qt::WA_SetFont), expected.ownFont);
    EXPECT_EQ(FormLoader::StoredFontName(*control),
              expected.ownFont ? QStringLiteral("MS Sans Serif") : QString());
    EXPECT_EQ(control->accessibleName(), QString::fromLatin1(expected.accessibleName));
    if (auto* button = qobject_cast<const TButton*>(control)) {
      // Shows that some handler is bound, not which one.
      EXPECT_TRUE(button->OnClick) << "OnClick bound";
    }
  }
  // The fields point at the controls of their names.
  EXPECT_EQ(form_->Edit1, created[1]);
  EXPECT_EQ(form_->Label1, created[0]);
  EXPECT_EQ(form_->Button6, created[8]);
  EXPECT_EQ(form_->Label1->focusPolicy(), Qt::NoFocus);
}

// One textual change to the stored description and the exact message that loading must then fail
// with.
struct BrokenDescription {
  const char* name;
  std::string_view replace;
  std::string_view with;
  const char16_t* message;
};

// A message gives the path to the failing name as the changed description has it, so a renamed
// Button6 is reported as Form1.Button9. Label1 fails in two ways by class: TEdit is a known class
// that does not fit the field, TPanel is not known at all.
const BrokenDescription BrokenDescriptions[] = {
    {"unknown handler", R"("OnClick": "Button4Click")", R"("OnClick": "Button7Click")",
     u"Error reading Form1.Button4.OnClick: TForm1 has no published method Button7Click"},
    {"unknown field", R"("name": "Button6")", R"("name": "Button9")",
     u"Error reading Form1.Button9: TForm1 has no published field Button9"},
    {"field of another class", R"("class": "TLabel")", R"("class": "TEdit")",
     u"Error reading Form1.Label1: the published field Label1 is not a TEdit"},
    {"unknown property", R"("TabOrder": 7)", R"("TabStop": 7)",
     u"Error reading Form1.Button6.TabStop: TButton has no property TabStop"},
    {"unknown control class", R"("class": "TLabel")", R"("class": "TPanel")",
     u"Error reading Form1.Label1: unknown control class TPanel"},
    {"property of another class", R"("AccessibleName": "result")", R"("OnClick": "Button1Click")",
     u"Error reading Form1.Label1.OnClick: TLabel has no property OnClick"},
};

TEST(DescriptionErrors, NamesThatDoNotResolveFailAtLoad) {
  const QByteArray stored = FormLoader::ReadResource(QStringLiteral(":/TFORM1"));
  for (const BrokenDescription& c : BrokenDescriptions) {
    // A fresh copy for each case, so that the changes do not add up and hide one error behind
    // another.
    QByteArray broken = stored;
    const QByteArray from(c.replace.data(), static_cast<qsizetype>(c.replace.size()));
    // Without a match replace() would change nothing, and the case would fail as "loaded" for the
    // wrong reason.
    ASSERT_TRUE(broken.contains(from)) << c.name;
    broken.replace(from, QByteArray(c.with.data(), static_cast<qsizetype>(c.with.size())));
    try {
      // The error has to come out of the constructor; getting past this line means that the broken
      // name was accepted.
      TForm1 form(nullptr, broken, 96);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message) << c.name;
    }
  }
}

using Label = WindowTest;

// The label keeps its corner and takes the size of its caption on one line; "&" and markup
// are shown as typed.
TEST_F(Label, SizesItselfToItsCaption) {
  // Taken from the label's own font, which is larger than the form's (16 pixels against 11).
  const QFontMetrics metrics(form_->Label1->font());
  // The long caption comes first, so the label has to shrink for "5" and for the empty one, not
  // just grow.
  for (const char16_t* caption : {u"0.333333333333333", u"5", u"", u"1&2", u"<b>7</b>", u"error"}) {
    const QString text = QString::fromUtf16(caption);
    form_->Label1->SetCaption(caption);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(form_->Label1->pos(), QPoint(102, 184));
    // An empty caption is measured as one space, the 5 x 19 of the table, though the text itself
    // stays empty. The tags of "<b>7</b>" count as ordinary characters in the width.
    EXPECT_EQ(form_->Label1->size(),
              QSize(metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text),
                    metrics.height()));
    EXPECT_EQ(form_->Label1->text(), text);
  }
  EXPECT_EQ(form_->Label1->textFormat(), Qt::PlainText);
  EXPECT_FALSE(form_->Label1->wordWrap());
}

using Scrolling = WindowTest;

// Processes events until the condition holds, for at most two seconds, and returns at once if it
// already does. The bars come and go only as events are handled, so their visibility is asked for
// through this.
bool Settles(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 2000); }

TEST_F(Scrolling, LongResultBringsAHorizontalBarAndAShortOneRemovesIt) {
  QScrollBar* bar = form_->horizontalScrollBar();
  // The bar must be gone to begin with, or its appearance below would prove nothing.
  ASSERT_TRUE(Settles([&] { return !bar->isVisible(); }));
  form_->Label1->SetCaption(u"-1.23456789012346E-300");
  EXPECT_TRUE(Settles([&] { return bar->isVisible(); }));
  // The label's right edge, 102 plus its width, is the farthest point of the content, so the range
  // is just the part the viewport cannot show. A label 150 wide in a viewport of 200 would give
  // 52.
  EXPECT_EQ(bar->maximum(), 102 + form_->Label1->width() - form_->viewport()->width());
  form_->Label1->SetCaption(u"5");
  EXPECT_TRUE(Settles([&] { return !bar->isVisible(); }));
}

TEST_F(Scrolling, ResizingKeepsPlacesAndShrinkingBringsBars) {
  std::vector<QRect> places;
  for (const StoredControl& c : StoredControls) {
    // geometry() is relative to the parent, so the places compare equal even if the client area is
    // scrolled; only a control moved or resized within it shows.
    places.push_back(form_->findChild<QWidget*>(QString::fromLatin1(c.name))->geometry());
  }
  const auto placesKept = [&] {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (form_->findChild<QWidget*>(QString::fromLatin1(StoredControls[i].name))->geometry() !=
          places[i]) {
        return false;
      }
    }
    return true;
  };
  // The controls reach to 185 across (Button6, 152 + 33) and 217 down (Button5, 184 + 33). This
  // size is below both and needs both bars; 500 x 400 further down is above both and needs
  // neither.
  form_->resize(120, 100);
  EXPECT_TRUE(Settles([&] {
    return form_->horizontalScrollBar()->isVisible() && form_->verticalScrollBar()->isVisible();
  }));
  // Checked after the bars have settled, so that a control moved by the new layout is not missed.
  EXPECT_TRUE(placesKept());
  form_->resize(500, 400);
  EXPECT_TRUE(Settles([&] {
    return !form_->horizontalScrollBar()->isVisible() && !form_->verticalScrollBar()->isVisible();
  }));
  EXPECT_TRUE(placesKept());
}

} // namespace
