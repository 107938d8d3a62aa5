// A row held by another workstation: every list tells its deletion's failure with the same text.
#include "ParametersFixture.h"

#include "FArticles.h"
#include "FCatJur.h"
#include "FClients.h"
#include "FbClient.h"
#include "Globales.h"
#include "MArticles.h"
#include "MCatJur.h"
#include "MClient.h"
#include "ModalDriver.h"

#include <QDate>

#include <functional>
#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// Leaves one deletable row for the customers list and one for the articles list: CL001 with its
// two addresses, HUILE with its tariff. The legal category SCI is not inserted here, so the test
// relies on the database already holding it.
struct Listes : ParametersFixture {
    void SetUp() override
    {
        // Each deletion is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        ParametersFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the inserts would still run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The article list reprices its tariffs for the current fiscal year when it opens.
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, :DEBUT, :FIN, 'F', 'T')"),
            {{QStringLiteral("DEBUT"), QDate(2026, 1, 1)}, {QStringLiteral("FIN"), QDate(2026, 12, 31)}});
        // Matches the ID of the fiscal year inserted just above.
        IdExerciceCourant = 1;
        ParamGeneraux->SetOpeConfSupp(false);
        sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES ('CL001', 'SARL', 'DUPONT', 'T')"));
        sql(QStringLiteral("INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_CP, CLI_VILLE) VALUES ('CL001', '75001', 'PARIS')"));
        sql(QStringLiteral("INSERT INTO CLI_ADR (CLI_CODE, CLI_CP, CLI_VILLE) VALUES ('CL001', '44000', 'NANTES')"));
        sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                           "VALUES ('HUILE', 'Huile', 'Huile', 'Biens', 'T', 10)"));
        sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                           "VALUES ('HUILE', 1, 'Tarif 1', 10, 15, 50)"));
    }
    void TearDown() override
    {
        MdArticles = nullptr;
        ParametersFixture::TearDown();
    }
};

struct Liste {
    const char* nom;
    std::function<QDialog*()> ouvrir; // the list, shown; it frees itself when closed
    // Reads the global form or module of its list, so it can only be called after ouvrir; false
    // when the row is not found.
    std::function<bool()> aller; // on the row to delete
    const char* table;
    const char* cle;
    const char* code;
};

} // namespace

TEST_F(Listes, DeletingARowLockedOnAnotherWorkstationShowsTheSameTextOnEveryList)
{
    const Liste listes[] = {
        {"clients", [] { return new TFrmClients; },
            [] { return FrmClients->Module->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")); }, "CLIENT", "CLI_CODE", "CL001"},
        {"articles", [] { return new TFrmArticles; },
            [] { return MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("HUILE")); }, "ARTICLES", "ART_CODE", "HUILE"},
        {"categories juridiques", [] { return new TFrmCatJur; },
            [] { return FrmCatJur->Module->TblCatJur.Locate(QStringLiteral("CODE_CIV"), QStringLiteral("SCI")); }, "CIVILITES", "CODE_CIV", "SCI"},
    };
    fb::ConnectParams acces;
    acces.location = base().Location;
    // A second attachment to the same database, whose transactions are independent of those of the
    // lists under test.
    auto autrePoste = fb::Attachment::attach(acces);
    for (const Liste& l : listes) {
        SCOPED_TRACE(l.nom);
        // Drops what the previous list reported, since the texts are compared as a whole list
        // below.
        messages.clear();
        QDialog* liste = l.ouvrir();
        liste->show();
        ASSERT_TRUE(l.aller());
        const QString table = QString::fromLatin1(l.table), cle = QString::fromLatin1(l.cle), code = QString::fromLatin1(l.code);
        {
            // The other workstation's change of the row, not committed yet.
            auto transaction = autrePoste->startTransaction();
            // Sets the key to itself, for instance UPDATE CLIENT SET CLI_CODE = CLI_CODE WHERE
            // CLI_CODE = :CODE. The data stays the same, but Firebird still writes a new version
            // of the row, which holds it until the transaction ends.
            fb::Statement modification(*autrePoste, *transaction, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = :CODE").arg(table, cle));
            modification.bind(QStringLiteral("CODE"), code);
            modification.execute();
            // Proves the row is really held; with no row touched, the deletion would meet no lock
            // at all.
            ASSERT_EQ(modification.affectedRows(), 1);

            ClickButton(liste, QStringLiteral("BtnSupprimer"));
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
            EXPECT_TRUE(liste->isVisible());
        }
        // Counted once the block has released the other transaction: the refused deletion left the
        // row in place.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CODE").arg(table, cle), {{QStringLiteral("CODE"), code}}).toInt(), 1);
        // The list frees itself here, so the pointer must not be used afterwards.
        liste->close();
    }
}
