/*
 * Prepares invoices under different language rows and checks which captions the layout ends up
 * with: French, those of a language row, or none. The language comes either from a request that
 * may open the picker or from a code set directly in the choice given to the layout. A handler for
 * the picker therefore has to be in place before the request is made. Captions are read from the
 * printed title and from the member's Libelles.
 */
#include "EditionFixture.h"
#include "FEFacturesAE2_TVA.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"

#include <QScopeGuard>

#include <functional>
#include <optional>

namespace {

// A language row with the title and the net-to-pay caption of its invoices.
struct TLangue {
    const char* Code;
    const char* Facture;
    const char* APayer;
};

// What the case does with the language picker: none expected, cancelled, or confirmed on its
// second row.
enum class TDialogue { Aucun, Annule, DeuxiemeChoisie };

} // namespace

// With multi-language on, a single row is taken without a question; with two rows the picker
// decides, and cancelling it falls back to French. An invoice of an entity prints in French with
// the same two rows and without a picker. An empty entity name acts like the company's own name.
TEST_F(Edition, CaptionsComeFromTheEntityTheLanguageRowsOrFrench)
{
    // The language picker is a window of the settings.
    const TRegistreRempli registre;
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")}});
    struct Cas {
        const char* nom;
        bool multiLingue;
        std::vector<TLangue> langues;
        const char* entite;
        TDialogue dialogue;
        const char* titre;
        const char* aPayer;
        bool modeEntite;
    };
    const std::vector<TLangue> deux = {{"EN", "INVOICE", "To pay"}, {"DE", "RECHNUNG", "Zu zahlen"}};
    const Cas cas[] = {
        {"one language row, multi-language off", false, {{"EN", "INVOICE", "To pay"}}, "Menuiserie Dupont", TDialogue::Aucun, "FACTURE", "A payer",
            false},
        {"no language row", true, {}, "Menuiserie Dupont", TDialogue::Aucun, "FACTURE", "A payer", false},
        {"one row taken without a dialog", true, {{"EN", "INVOICE", "To pay"}}, "Menuiserie Dupont", TDialogue::Aucun, "INVOICE", "To pay", false},
        {"a single FR row is read, not the French texts", true, {{"FR", "FACTURE FR", "Reste dû"}}, "Menuiserie Dupont", TDialogue::Aucun,
            "FACTURE FR", "Reste dû", false},
        {"two rows, the dialog cancelled", true, deux, "Menuiserie Dupont", TDialogue::Annule, "FACTURE", "A payer", false},
        {"two rows, the second chosen", true, deux, "Menuiserie Dupont", TDialogue::DeuxiemeChoisie, "RECHNUNG", "Zu zahlen", false},
        {"no entity on the document", true, {{"EN", "INVOICE", "To pay"}}, "", TDialogue::Aucun, "INVOICE", "To pay", false},
        {"an entity prints in French whatever the languages", true, deux, "Dupont Agencement", TDialogue::Aucun, "FACTURE", "A payer", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Rows left from the previous case would change the count on which the picker depends.
        sql(QStringLiteral("DELETE FROM LANGUAGE"));
        for (const TLangue& l : c.langues)
            inserer(QStringLiteral("LANGUAGE"),
                {{QStringLiteral("CODE_LANG"), QString::fromLatin1(l.Code)}, {QStringLiteral("LIBELLE_LANG"), QString::fromLatin1(l.Code)},
                    {QStringLiteral("NOM_FACTURE"), QString::fromUtf8(l.Facture)}, {QStringLiteral("RECAP_NETAPAYER"), QString::fromUtf8(l.APayer)}});
        sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = :E WHERE DF_NUM = :N"),
            {{QStringLiteral("E"), QString::fromUtf8(c.entite)}, {QStringLiteral("N"), Numero}});
        ParamGeneraux->SetMultiLingue(c.multiLingue);
        if (c.dialogue == TDialogue::Annule)
            OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
        else if (c.dialogue == TDialogue::DeuxiemeChoisie)
            OnNextModal([](QWidget* w) {
                // One step forward leads from the first row, EN, to DE before the choice is
                // confirmed.
                ClickButton(w, QStringLiteral("BtnSuiv"));
                ClickButton(w, QStringLiteral("BtnValider"));
            });
        ouvrirPourImpression();
        ASSERT_FALSE(HasFatalFailure());
        auto e = membre<TFrmEFactureAE2_TVA>(false, demande());
        preparer(*e);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblFactDev")), QString::fromUtf8(c.titre));
        EXPECT_EQ(e->Libelles.LibelleAPayer, QString::fromUtf8(c.aPayer));
        EXPECT_EQ(e->ModeEntite, c.modeEntite);
        EXPECT_EQ(ParamEntite->WTrouvee(), c.modeEntite);
    }
}

// The hook counts its calls and refuses, so a final count of zero shows that the layout did not
// ask by itself. A null string and no value are different choices: the first asks for French, the
// second leaves the language open, which with two rows also ends in French.
TEST_F(Edition, TheLayoutTakesTheLanguageItsRoadGivesAndAsksNone)
{
    int questions = 0;
    Fenetres::ChoisirLangue = [&](QString&) { return ++questions, false; };
    // The hook refers to the local counter, so the guard clears it on leaving the test, before the
    // counter is destroyed.
    const auto vider = qScopeGuard([] { Fenetres::Vider(); });
    for (const char* code : {"EN", "DE"})
        inserer(QStringLiteral("LANGUAGE"),
            {{QStringLiteral("CODE_LANG"), QString::fromLatin1(code)},
                {QStringLiteral("NOM_FACTURE"), QString::fromLatin1(code) + QStringLiteral(" INVOICE")}});
    ParamGeneraux->SetMultiLingue(true);
    ouvrirPourImpression();
    struct Cas {
        const char* nom;
        std::optional<QString> langue;
        const char* titre;
    };
    const Cas cas[] = {
        {"the road's language", QStringLiteral("DE"), "DE INVOICE"},
        {"French given", QString(), "FACTURE"},
        {"none given: two rows need a question, French", std::nullopt, "FACTURE"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TChoixEdition choix;
        choix.Langue = c.langue;
        auto e = membre<TFrmEFactureAE2_TVA>(false, choix);
        preparer(*e);
        EXPECT_EQ(imprime(*e, QStringLiteral("LblFactDev")), QString::fromUtf8(c.titre));
    }
    EXPECT_EQ(questions, 0);
}

// The chosen code has lost its row by the time the captions are read, so they stay empty and the
// footer height is 0, with no return to the French texts. Two rows are needed at first, as a
// single one would be taken without a picker.
TEST_F(Edition, ALanguageCodeWithoutItsRowLeavesTheCaptionsEmpty)
{
    // The language picker is a window of the settings.
    const TRegistreRempli registre;
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")}});
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("DE")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("RECHNUNG")}});
    ParamGeneraux->SetMultiLingue(true);
    // The picker is confirmed on a row deleted behind it.
    OnNextModal([this](QWidget* w) {
        // The delete comes before the click, so that the code is confirmed when its row is already
        // gone.
        sql(QStringLiteral("DELETE FROM LANGUAGE"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>(false, demande());
    preparer(*e);
    EXPECT_EQ(imprime(*e, QStringLiteral("LblFactDev")), QString());
    EXPECT_EQ(e->Libelles.LibelleAPayer, QString());
    EXPECT_EQ(e->Libelles.LibelleDateEcheance, QString());
    EXPECT_EQ(e->Libelles.HauteurPiedFact, 0);
    EXPECT_EQ(e->TextePied, QString());
}
