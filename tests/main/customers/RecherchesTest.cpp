// Every search box of the customer list and of the pickers that share its search (customers,
// postcodes, birth commune and country), typed into as a user types, on rows whose searched columns
// hold "50%", "50_" and "500".
#include "ClientsFixture.h"

#include "FClients.h"
#include "FCodePostaux.h"
#include "FSelClient.h"
#include "FSelNaissance.h"
#include "ModalDriver.h"
#include "VerificationRecherche.h"

#include <functional>

namespace {

// Opens five windows and runs the shared search check on their text boxes, against three sets of
// rows that differ only by the mark "50%", "50_" or "500". SetUp spreads those rows over the
// customer, address, postcode, commune and country tables. The test then walks a table in which
// each entry knows how to open its window, which grid shows the answers and which boxes to try. A
// search that let % or _ through as wildcards would find the "500" row for "50%", and the marks
// are chosen to show that.
struct Recherches : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        for (const char* marque : {"50%", "50_", "500"}) {
            const QString m = QString::fromLatin1(marque);
            // Each searched text is the mark after a word of its own.
            const auto v = [&m](const char* nom, const char* mot) { return std::pair(QString::fromLatin1(nom), QString::fromLatin1(mot) + m); };
            // K50% is also the COD_CIV of the customer inserted next, which ties that customer to
            // the label "Cat 50%".
            sql(QStringLiteral("INSERT INTO CIVILITES (CODE_CIV, LIB_CIV) VALUES (:K, :L)"), {v("K", "K"), v("L", "Cat ")});
            sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, CODE_PROSPECT, ACTIF) VALUES (:C, :K, :N, :P, 'T')"),
                {v("C", "C"), v("K", "K"), v("N", "Remise "), v("P", "P")});
            // The customer needs a CLI_ADR row, since the picker lists nobody without a delivery
            // address. The marks travel as bound parameters: QString::arg fills in the table name
            // only and never sees the % of "50%".
            for (const char* adresse : {"CLI_ADR_SIEGE", "CLI_ADR"})
                sql(QStringLiteral("INSERT INTO %1 (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, :CP, :V)").arg(QString::fromLatin1(adresse)),
                    {v("C", "C"), v("CP", ""), v("V", "Ville ")});
            sql(QStringLiteral("INSERT INTO CODE_POSTAUX (CODE_POSTAL, VILLE, PAYS) VALUES (:CP, :V, 'FR')"), {v("CP", ""), v("V", "VILLE ")});
            sql(QStringLiteral("INSERT INTO SAP_COMMUNE (CODE, LIBELLE_COMMUNE, CODE_DEPARTEMENT, CODE_COMMUNE) VALUES (:K, :L, '50', '050')"),
                {v("K", "K"), v("L", "Commune ")});
            sql(QStringLiteral("INSERT INTO SAP_PAYS_INSEE (COG, LIB_COG) VALUES (:K, :L)"), {v("K", "K"), v("L", "Pays ")});
        }
    }
};

TEST_F(Recherches, EverySearchBoxAnswersWhateverIsTypedAndTakesWildcardsAsCharacters)
{
    // Each window opened as the program opens it, the check run on it, and closed.
    using Verification = std::function<void(QWidget*)>;
    const auto montrer = [](QWidget* fenetre, const Verification& verifier) {
        fenetre->show();
        verifier(fenetre);
        fenetre->close();
    };
    // These selections block until their dialog closes, so the check is queued before the call.
    // Cancelling at the end of the handler is what lets selection() return.
    const auto choisir = [](const std::function<void()>& selection, const Verification& verifier) {
        OnNextModal([verifier](QWidget* fenetre) {
            verifier(fenetre);
            ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        });
        selection();
    };
    // ouvrir receives the check instead of returning a window, so a form built on the stack lives
    // until its check is done.
    const struct {
        std::function<void(const Verification&)> ouvrir;
        const char* grille;
        std::vector<const char*> boites;
    } fenetres[] = {
        {[&](const Verification& v) {
             TFrmClients liste;
             montrer(&liste, v);
         },
            "DbgClient", {"EdRechClient", "EdRechRaisoc", "EdRechCatJur", "EdRechCP", "EdRechVille", "EdRechProspect"}},
        {[&](const Verification& v) {
             TFrmSelClient choix;
             montrer(&choix, v);
         },
            "DbgListe", {"EdRechClient", "EdRechRaisoc", "EdRechCatJur", "EdRechCP", "EdRechVille"}},
        {[&](const Verification& v) { montrer(new TFrmCodePostaux, v); }, "DbgListe", {"EdRechCP", "EdRechVille"}},
        {[&](const Verification& v) {
             choisir(
                 [this] {
                     QString commune, libelle, departement;
                     SelectCommuneNaissance(base(), commune, libelle, departement);
                 },
                 v);
         },
            "DbgListe", {"EdRecherche"}},
        {[&](const Verification& v) {
             choisir(
                 [this] {
                     QString code, libelle;
                     SelectPaysNaissance(base(), code, libelle, false);
                 },
                 v);
         },
            "DbgListe", {"EdRecherche"}},
    };
    // With 6, 5, 2, 1 and 1 boxes, the entries give 15 checks, all boxes of a window being tried
    // on the same open instance.
    for (const auto& f : fenetres)
        f.ouvrir([&](QWidget* fenetre) {
            for (const char* boite : f.boites)
                VerifierBoiteRecherche(fenetre, boite, f.grille, messages);
        });
}

} // namespace
