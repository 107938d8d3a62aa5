/*
 * Tests the window slots of Fenetres, which callers invoke like functions without knowing whether
 * a window has been plugged in. The slots are shared by the whole program, so Vider is called to
 * bring them back to empty.
 */
#include "RegistreFenetres.h"
#include "ScriptedMessages.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// An empty slot is the program missing a window: the user is told, and the caller goes on as if
// the user had cancelled, its answer untouched.
TEST(RegistreFenetres, AnEmptySlotTellsTheUserAndAnswersAsCancelled)
{
    ScriptedMessages messages;
    Fenetres::Vider();
    QString code = QStringLiteral("EN");
    EXPECT_FALSE(Fenetres::ChoisirLangue(code));
    EXPECT_EQ(code, QStringLiteral("EN"));
    Fenetres::AjouterBanque(nullptr);
    // One message per call: the first from ChoisirLangue, the second from AjouterBanque.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList({QStringLiteral("Cette fenêtre n'est pas disponible."), QStringLiteral("Cette fenêtre n'est pas disponible.")}));
}

TEST(RegistreFenetres, AFilledSlotOpensItsWindowWithTheCallersValuesUntilEmptied)
{
    ScriptedMessages messages;
    // Appending to RbaIban instead of replacing it shows that the caller's value goes in and the
    // result comes out: "FR" becomes "FR76".
    Fenetres::SelBanqueIBAN = [](QString& Banque, QString&, QString& RbaIban, QString&) {
        Banque = QStringLiteral("Banque du Port");
        RbaIban += QStringLiteral("76");
        return true;
    };
    QString banque, rbaBanque, iban = QStringLiteral("FR"), bic;
    EXPECT_TRUE(Fenetres::SelBanqueIBAN(banque, rbaBanque, iban, bic));
    EXPECT_EQ(banque, QStringLiteral("Banque du Port"));
    EXPECT_EQ(iban, QStringLiteral("FR76"));
    Fenetres::Vider();
    EXPECT_FALSE(Fenetres::SelBanqueIBAN);
    // An emptied slot can still be called; had the old window run again, iban would be "FR7676".
    EXPECT_FALSE(Fenetres::SelBanqueIBAN(banque, rbaBanque, iban, bic));
    EXPECT_EQ(iban, QStringLiteral("FR76"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
}

} // namespace
