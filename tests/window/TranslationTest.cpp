// The names that screen readers say for the window and its controls, and the words they say
// in a result, in the user's language where the program has a translation and in English
// elsewhere; the captions, the title, "error" and the messages stay as they are in every
// language.
#include "tests/window/WindowFixture.h"

#include "calculator/Identity.h"
#include "platform/controls/FormLoader.h"
#include "platform/shell/QtTranslation.h"
#include "tests/support/RowName.h"

#include <QAccessible>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <ostream>
#include <vector>

namespace {

struct Language {
  const char* name;
  const char* locale;
  const char* window;
  // The names of Label1, Edit1, Edit2 and Button1 to Button6.
  std::vector<const char*> names;
  // What a screen reader is given to say for -1 / 3E100.
  const char* spoken;
};

// googletest finds this by argument lookup and prints the row's name instead of its bytes.
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// Must stay above LanguageCases, which copies it: globals of one file are initialised in the order
// they are written.
const std::vector<const char*> English = {"result", "first number", "second number",
                                          "plus",   "minus",        "multiply",
                                          "divide", "equals",       "clear"};

// German says both words as English does.
const char* const MinusAndE = "minus 3.33333333333333 E minus 101\u00a0";

const Language LanguageCases[] = {
    {"German",
     "de_DE",
     "Rechner",
     {"Ergebnis", "erste Zahl", "zweite Zahl", "plus", "minus", "mal", "geteilt durch", "gleich",
      "löschen"},
     MinusAndE},
    {"Swiss German takes German",
     "de_CH",
     "Rechner",
     {"Ergebnis", "erste Zahl", "zweite Zahl", "plus", "minus", "mal", "geteilt durch", "gleich",
      "löschen"},
     MinusAndE},
    {"Russian",
     "ru_RU",
     "Калькулятор",
     {"результат", "первое число", "второе число", "плюс", "минус", "умножить", "разделить",
      "равно", "очистить"},
     // The exponent's letter in Cyrillic, which a Russian voice reads as a Russian letter.
     "минус 3.33333333333333 \u0415 минус 101\u00a0"},
    {"French falls back to English", "fr_FR", "Calculator", English, MinusAndE},
    {"English", "en_US", "Calculator", English, MinusAndE},
};

// A control without an interface gives an empty name, so the comparison fails instead of crashing.
QString AccessibleName(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

class InTheUsersLanguage : public WindowTest, public testing::WithParamInterface<Language> {};

TEST_P(InTheUsersLanguage, NamesTranslatedTheCalculatorsTextsNot) {
  const QLocale locale(QString::fromLatin1(GetParam().locale));
  const std::unique_ptr<QTranslator> qt = InstallQtTranslation(locale);
  const std::unique_ptr<QTranslator> program =
      InstallProgramTranslation(locale, CalculatorIdentity);
  // The names are translated when the form loads.
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();

  const std::vector<QWidget*> controls = {form_->Label1,  form_->Edit1,   form_->Edit2,
                                          form_->Button1, form_->Button2, form_->Button3,
                                          form_->Button4, form_->Button5, form_->Button6};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(AccessibleName(controls[i]), QString::fromUtf8(GetParam().names[i]))
        << controls[i]->objectName().toStdString();
  }
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Калькулятор"));
  EXPECT_EQ(AccessibleName(form_.get()), QString::fromUtf8(GetParam().window));
  std::vector<String> captions;
  for (TButton* button : {form_->Button1, form_->Button2, form_->Button3, form_->Button4,
                          form_->Button5, form_->Button6}) {
    captions.push_back(button->Caption());
  }
  EXPECT_EQ(captions, std::vector<String>({u"+", u"-", u"*", u"/", u"=", u"C"}));

  form_->Edit1->setText(QStringLiteral("-1"));
  form_->Edit2->setText(QStringLiteral("3E100"));
  QTest::mouseClick(form_->Button4, Qt::LeftButton);
  QTest::mouseClick(form_->Button5, Qt::LeftButton);
  EXPECT_EQ(form_->Label1->Caption(), u"-3.33333333333333E-101");
  EXPECT_EQ(form_->Label1->SpokenCaption(), QString::fromUtf8(GetParam().spoken));

  form_->Edit1->setText(QStringLiteral("2"));
  form_->Edit2->setText(QStringLiteral("0"));
  QTest::mouseClick(form_->Button4, Qt::LeftButton);
  EXPECT_EQ(form_->Label1->Caption(), u"error");
  EXPECT_EQ(form_->Label1->SpokenCaption(), QStringLiteral("error"));
  form_->Edit1->setText(QStringLiteral("x"));
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  EXPECT_EQ(state_.Reported(), std::vector<String>({u"'x' is not a valid floating point value"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, InTheUsersLanguage, testing::ValuesIn(LanguageCases),
                         RowName());

// A name added to the description, or a word of a spoken number, without its translation
// would stay English there.
TEST(ProgramTranslations, EveryLanguageNamesEveryControl) {
  const QJsonObject description =
      QJsonDocument::fromJson(FormLoader::ReadResource(QStringLiteral(":/TFORM1"))).object();
  const QString formClass = description.value(u"class").toString();
  const QStringList files = QDir(QStringLiteral(":/i18n")).entryList();
  EXPECT_EQ(files,
            QStringList({QStringLiteral("calculator_de.qm"), QStringLiteral("calculator_ru.qm")}));
  for (const QString& file : files) {
    QTranslator translator;
    ASSERT_TRUE(translator.load(file, QStringLiteral(":/i18n"))) << file.toStdString();
    QJsonArray named = description.value(u"controls").toArray();
    named.prepend(description);
    for (const QJsonValue control : named) {
      const QString name = control[u"properties"][u"AccessibleName"].toString();
      ASSERT_FALSE(name.isEmpty()) << control[u"name"].toString().toStdString();
      EXPECT_FALSE(translator.translate(formClass.toLatin1(), name.toUtf8()).isEmpty())
          << file.toStdString() << " lacks " << name.toStdString();
    }
    for (const char* word : {"minus", "E"}) {
      EXPECT_FALSE(translator.translate("SpokenNumber", word).isEmpty())
          << file.toStdString() << " lacks " << word;
    }
  }
}

TEST(ProgramTranslations, NoneForALanguageTheProgramLacks) {
  EXPECT_EQ(InstallProgramTranslation(QLocale(QLocale::French), CalculatorIdentity), nullptr);
}

} // namespace
