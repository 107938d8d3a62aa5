// The first step of the payment of an invoice with deposits: the two choices, the refusal of
// none, and the keys.
#include "ParametersFixture.h"

#include "FChoixEncais.h"
#include "ModalDriver.h"

#include <QCheckBox>

namespace {

using Kind = ScriptedMessages::Kind;

struct ChoixEncaissementTest : ParametersFixture { };

TEST_F(ChoixEncaissementTest, GivesTheTickedChoicesOrNothingWhenCancelled)
{
    // Touche is used when Bouton is null; the other cases leave it empty.
    struct Cas {
        bool Acompte, Reglement;
        const char* Bouton; // null: the key
        Qt::Key Touche;
        bool Confirme;
    };
    const Cas cas[] = {
        {true, false, "BtnValider", {}, true},
        {false, true, "BtnValider", {}, true},
        {true, true, nullptr, Qt::Key_Enter, true},
        {true, true, "BtnAnnuler", {}, false},
        {true, false, nullptr, Qt::Key_Escape, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Bouton ? c.Bouton : std::to_string(c.Touche)));
        bool acompte = false, reglement = false;
        // Has to be in place before ChoixEncaissement is called, which returns once the handler
        // has closed the window.
        OnNextModal(QStringLiteral("FrmChoixEncais"), [&c](QWidget* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Encaissement [Etape 1]"));
            Control<QCheckBox>(f, QStringLiteral("CbxAcompte"))->setChecked(c.Acompte);
            Control<QCheckBox>(f, QStringLiteral("CbxReglement"))->setChecked(c.Reglement);
            if (c.Bouton)
                ClickButton(f, QString::fromLatin1(c.Bouton));
            else
                PressKey(f, c.Touche);
        });
        EXPECT_EQ(ChoixEncaissement(acompte, reglement), c.Confirme);
        // Both results start at false and stay so on a cancelled choice: with both boxes ticked
        // and BtnAnnuler clicked, the caller gets false twice, not the ticks.
        EXPECT_EQ(acompte, c.Confirme && c.Acompte);
        EXPECT_EQ(reglement, c.Confirme && c.Reglement);
    }
    // Checked after the loop, so it covers all five cases: neither going on nor cancelling shows a
    // message.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ChoixEncaissementTest, RefusesToGoOnWithNothingTicked)
{
    bool acompte = false, reglement = false;
    // One window serves both attempts: the refused click must leave it open, or the second one
    // would have nothing to act on.
    OnNextModal(QStringLiteral("FrmChoixEncais"), [](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnValider"));
        EXPECT_TRUE(f->isVisible());
        Control<QCheckBox>(f, QStringLiteral("CbxReglement"))->setChecked(true);
        ClickButton(f, QStringLiteral("BtnValider"));
    });
    EXPECT_TRUE(ChoixEncaissement(acompte, reglement));
    EXPECT_FALSE(acompte);
    EXPECT_TRUE(reglement);
    // A single message is expected, from the first click; the second one, with a box ticked, adds
    // none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous devez au moins sélectionner un mode d'encaissement avant de pouvoir continuer")});
}

} // namespace
