// The error mark of a failed check: removed from the lookup lists, data-aware edits and date
// pickers of a form in one go, and from one control when the user clicks it.
#include "AdvEdit.h"
#include "ComposantsComplement.h"
#include "CouleursComplement.h"
#include "UHeritage.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Marks controls as failed, then removes the marks by the form-wide pass or by the click handler
// of one control. The mark is followed through what it changes: the answer of
// ErreurValidationAffichee, the tooltip, the BorderColor setting and the painted border.
TEST(ErreurValidation, HideValidatorFormClearsTheMarkedDataControlsOnly)
{
    QWidget forme;
    auto* edit = new TDBAdvEdit(&forme);
    auto* liste = new TAdvDBLookupComboBox(&forme);
    auto* date = new TDBPlannerDatePicker(&forme);
    // A plain QLineEdit is marked like the others but is none of the classes the pass clears, so
    // it must still be marked at the end.
    auto* libre = new QLineEdit(&forme);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, liste, date, libre})
        AfficherErreurValidation(*w, QStringLiteral("Champ obligatoire"));
    ASSERT_TRUE(ErreurValidationAffichee(*edit));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Champ obligatoire"));
    HideValidatorForm(forme);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, liste, date}) {
        EXPECT_FALSE(ErreurValidationAffichee(*w)) << w->metaObject()->className();
        EXPECT_TRUE(w->toolTip().isEmpty());
    }
    EXPECT_TRUE(ErreurValidationAffichee(*libre));
}

TEST(ErreurValidation, ClickOnAFlaggedControlClearsItsMarkAndBorder)
{
    struct Cas {
        const char* quoi;
        void (*clic)(QWidget&);
        QWidget* (*creer)();
    };
    // Each case pairs a factory with the click handler of that class; the lambdas capture nothing,
    // so they convert to plain function pointers.
    for (const Cas& c : {Cas{"date picker", OnClickPlannerDatePicker, []() -> QWidget* { return new TDBPlannerDatePicker; }},
             Cas{"lookup list", OnClickDBComboBox, []() -> QWidget* { return new TAdvDBLookupComboBox; }}}) {
        SCOPED_TRACE(c.quoi);
        // The control has no parent, so the unique_ptr alone owns it.
        std::unique_ptr<QWidget> controle(c.creer());
        controle->resize(120, 24);
        AfficherErreurValidation(*controle, QStringLiteral("Date invalide"));
        EXPECT_EQ(CouleurReglage(*controle, "BorderColor"), Couleurs::Rouge());
        c.clic(*controle);
        EXPECT_FALSE(ErreurValidationAffichee(*controle));
        // An invalid colour is expected, so the border setting must be gone rather than changed to
        // another colour.
        EXPECT_FALSE(CouleurReglage(*controle, "BorderColor").isValid());
    }
}

TEST(ErreurValidation, TheMarkShowsAsARedBorderOnADatePicker)
{
    TDBPlannerDatePicker date;
    date.resize(120, 24);
    date.show();
    AfficherErreurValidation(date, QStringLiteral("Date invalide"));
    const QImage image = date.grab().toImage();
    // Row 12 is half of the 24 pixel height and column 0 is the left border.
    EXPECT_EQ(image.pixelColor(0, 12), QColor(255, 0, 0));
    OnClickPlannerDatePicker(date);
    EXPECT_NE(date.grab().toImage().pixelColor(0, 12), QColor(255, 0, 0));
}

} // namespace
