// The follow-up of sent payment requests against a scripted URSSAF service on 127.0.0.1: the
// period search sends the listed identifiers ten at a time, the states found are written on the
// requests and their invoices (validated, paid by the transfer, cancelled by a credit note), and
// the service's refusals are told, on a company opened by the add-on.

#include "AppSettings.h"
#include "ChampDate.h"
#include "ColonnesGrille.h"
#include "ComplementFixture.h"
#include "FAttenteValidation.h"
#include "FInfosDdePaiement.h"
#include "Horloge.h"
#include "RechercheDemandes.h"
#include "RoutesUrssaf.h"
#include "SelectRows.h"
#include "ServeursHttp.h"
#include "VenteComptabilisable.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Kind = ScriptedMessages::Kind;

// This day falls inside the first quarter that rechercher types into the screen, so a request
// created with the default day is within the searched period.
const QDate JourFacture(2024, 3, 5);

// An item of a search answer: the request, its state and, when given, its transfer.
QJsonObject Item(const QString& IdDP, const QString& Facture, const QString& Code, double Virement = -1, const QString& JourVirement = {})
{
    QJsonObject item{{QStringLiteral("idDemandePaiement"), IdDP},
        {QStringLiteral("statut"), QJsonObject{{QStringLiteral("code"), Code}, {QStringLiteral("libelle"), QStringLiteral("libellé ") + Code}}},
        {QStringLiteral("demandePaiement"),
            QJsonObject{{QStringLiteral("idTiersFacturation"), QStringLiteral("Ombrix")}, {QStringLiteral("idClient"), QStringLiteral("urssaf-1")},
                {QStringLiteral("numFactureTiers"), Facture}}}};
    // A negative amount, the default, means no transfer, and the infoVirement member is then left
    // out altogether. An amount of 0 would still be sent as a transfer.
    if (Virement >= 0)
        item.insert(QStringLiteral("infoVirement"),
            QJsonObject{{QStringLiteral("mntVirement"), Virement}, {QStringLiteral("dateVirement"), JourVirement}});
    return item;
}

// Wraps items in the envelope of a search answer. An empty array still makes a well-formed answer
// that finds nothing, unlike the answers without this member that the refusals test expects to be
// called unreadable.
QJsonObject Infos(const QJsonArray& Items)
{
    return QJsonObject{{QStringLiteral("infoDemandePaiements"), Items}};
}

// Prepares the company and drives the search for the tests. A test creates its rows with facture
// or demande, starts service, runs rechercher, then reads the outcome back from the database
// through etatDemande, etatFacture, recettes and avoirs. The server must be started before the
// search, because service is what writes its address into the settings.
struct RechercheDemandesTest : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this test the
        // statements below would run on a company that may not have been opened.
        if (HasFatalFailure())
            return;
        // The invoices and lines made by facture carry ID_EXERCICE 1, the year created here.
        exercice(1, 2024, ParDefaut);
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ASSUJETTI_TVA, DATE_ASSUJETTI_TVA) VALUES ('Ménage Plus', 'T', '2020-01-01')"));
        sql(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT, PREF_FACT_AV, PREF_FACT_AA) VALUES (1, 'FA-AAAA-', 'AV-AAAA-', 'AA-AAAA-')"));
        sql(QStringLiteral("INSERT INTO SERV_PERS (ID, CLIENT_ID, CLIENT_SECRET) VALUES (1, 'client-7', 'secret')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('URSSAF', '5121000000', 'BQ')"));
        // This is an update, so the row of SAP_PARAM must already exist once the base SetUp is
        // done. SAP_CALCUL_AUTO starts at F, and the test of the states sets it again for each of
        // its cases.
        sql(QStringLiteral("UPDATE SAP_PARAM SET RBA_NOM = 'URSSAF', SAP_CALCUL_AUTO = 'F'"));
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")},
                {QStringLiteral("CIVILITE"), 0}, {QStringLiteral("CLI_ADR_FACT"), 0}});
        // The clock is fixed so that dates taken from it can be checked: DATEMISEAJOUR is expected
        // to be 2024-03-28 after a search.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 3, 28), QTime(10, 30)); };
    }
    void TearDown() override
    {
        // The clock and the two settings live outside the fixture object, so they are put back
        // here. Otherwise the next test would inherit a frozen clock and the address of a server
        // that has already been destroyed.
        HorlogeProgramme = nullptr;
        OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        OuvrirRegistre()->remove(QStringLiteral("Installation/ServiceUrssaf"));
        ComplementFixture::TearDown();
    }

    // The service answers the token, then each search in turn.
    std::unique_ptr<ServeurScripte> service(const QJsonArray& Recherches,
        const QJsonObject& Jeton = Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-42")}}))
    {
        // The caller must keep the returned pointer until the search is over, since the server is
        // destroyed with it while the settings go on naming its address. Each new call overwrites
        // both settings, which lets a loop start a fresh server for each case.
        auto serveur = std::make_unique<ServeurScripte>(QJsonObject{{RouteJeton, QJsonArray{Jeton}}, {RouteRecherche, Recherches}});
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), serveur->certificat());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), serveur->adresse());
        return serveur;
    }
    static QList<QJsonObject> recherches(const ServeurScripte& Serveur)
    {
        QList<QJsonObject> corps;
        // The server records the token call too. Keeping only the paths that end in /rechercher
        // lets the tests count searches alone, in the order the server lists them.
        for (const QJsonObject& d : Serveur.demandes())
            if (d.value(QStringLiteral("chemin")).toString().endsWith(QLatin1String("/rechercher")))
                corps << d;
        return corps;
    }

    // A validated invoice of 100 € and its VAT at 20 %, or a draft, and its row in request IdDP.
    void facture(const QString& Num, const QString& IdDP, int Ordre, bool Validee)
    {
        // With a valid date and a null time, QDateTime takes midnight, so the invoice date and its
        // due date have no hour.
        const QDateTime date(JourFacture, QTime());
        // The invoice starts unpaid and not cancelled, so etatFacture reads TFF for a validated
        // one and FFF for a draft. A draft also has a null validation date.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_DATE"), date}, {QStringLiteral("DF_DATE_ECHEANCE"), date}, {QStringLiteral("CLI_CODE"), QStringLiteral("C0001")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
                {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("MNT_REMISE"), 0.0},
                {QStringLiteral("DF_VALIDE"), Validee ? QStringLiteral("T") : QStringLiteral("F")},
                {QStringLiteral("DF_DATE_VALID"), Validee ? QVariant(date) : QVariant()}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("FACTURER_TTC"), QStringLiteral("F")},
                {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}, {QStringLiteral("NUM_ADHERENT"), 0},
                {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("VIR")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // One line of quantity 1: 100.00 before tax and 120.00 with the 20 % VAT. The 120.00 is
        // also the transfer scripted in the test of the states, so that transfer covers the whole
        // invoice.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("DF_NB_LIG"), 1}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Ménage")},
                {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 100.0},
                {QStringLiteral("ART_PU"), 120.0}, {QStringLiteral("DF_MNT_LIG_HT"), 100.0}, {QStringLiteral("DF_MNT_LIG"), 120.0},
                {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")}, {QStringLiteral("DF_REMISE"), 0.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MNT_EP"), 0.0},
                {QStringLiteral("MNT_A_ZERO"), QStringLiteral("F")}, {QStringLiteral("SERV_PERS"), QStringLiteral("T")}});
        // The two amounts must agree with the line inserted above: 100 net and 20 of VAT make its
        // 120.
        VenteComptabilisable(*this, Num, QStringLiteral("FA"), 100.0, 20.0);
        demande(Num, IdDP, Ordre);
    }
    void demande(const QString& Num, const QString& IdDP, int Ordre, const QDate& Jour = JourFacture)
    {
        // Writes a request alone, with no invoice behind it, which is enough for tests that look
        // only at the list or at the calls. All rows share ID 1, so callers pass a different Ordre
        // for each row present at the same time. The state columns are left out, and tests rely on
        // STATUTDEMANDE staying null until a search writes it.
        inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), Ordre}, {QStringLiteral("CLI_CODE"), QStringLiteral("C0001")},
                {QStringLiteral("NUMFACTURECLIENT"), Num}, {QStringLiteral("DATEFACTURE"), Jour}, {QStringLiteral("IDDEMANDEPAIEMENT"), IdDP},
                {QStringLiteral("DATE_ENVOI_DEMANDE"), Jour.addDays(1)}});
    }

    // STATUTDEMANDE, LIBSTATUTDEMANDE, MNTVIREMENT, DATEVIREMENT, DATEMISEAJOUR of a request row.
    QVariantList etatDemande(const QString& Num)
    {
        // When no row matches, value(0) gives an empty list instead of failing, and reading any
        // position of that list with value then gives a null QVariant.
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT STATUTDEMANDE, LIBSTATUTDEMANDE, MNTVIREMENT, DATEVIREMENT, DATEMISEAJOUR FROM SAP_DDE_PAIEMENT "
                           "WHERE NUMFACTURECLIENT = :N"),
            {{QStringLiteral("N"), Num}})
            .value(0);
    }
    // DF_VALIDE, DF_REGLEE, DF_ANNULEE of an invoice.
    QString etatFacture(const QString& Num)
    {
        // The three flags are joined in the order of the SELECT, so one string comparison checks
        // them together: TFT is validated, not paid, cancelled.
        const QVariantList l = selectRows(base().Attachment(),
            QStringLiteral("SELECT DF_VALIDE, DF_REGLEE, DF_ANNULEE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), Num}})
                                   .value(0);
        return l.value(0).toString() + l.value(1).toString() + l.value(2).toString();
    }
    QStringList recettes(const QString& Num)
    {
        QStringList lignes;
        // Each receipt becomes text such as "120.00 2024-03-25". The cast drops any time of day,
        // and the ORDER BY keeps the list comparable when there are several receipts.
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT RC_MONTANT, CAST(RC_DATE AS DATE) FROM RECETTE WHERE DF_NUM = :N ORDER BY ID, ORDER_ID"),
                 {{QStringLiteral("N"), Num}}))
            lignes << QString::number(l[0].toDouble(), 'f', 2) + QLatin1Char(' ') + l[1].toDate().toString(Qt::ISODate);
        return lignes;
    }
    int avoirs(const QString& Num)
    {
        // Credit notes are found through DF_FA_AV_ASS, which holds the number of the invoice they
        // cancel, so the number given to the credit note itself need not be known.
        return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'AV' AND DF_FA_AV_ASS = :N"), {{QStringLiteral("N"), Num}}).toInt();
    }

    // The follow-up screen on the first quarter, its search run with the invoice number given;
    // Fenetres gives the steps of the windows the search opens.
    void rechercher(const QString& Facture = QString(), const std::function<void()>& Fenetres = {})
    {
        // An empty Facture makes this a search by period. With a number, the search goes by
        // invoice even though both dates are still filled in, as the test of the search by invoice
        // shows.
        Ouvrir<TFrmInfosDdePaiement>(QStringLiteral("FrmInfosDdePaiement"), [&](TFrmInfosDdePaiement& ecran) {
            ecran.EdDateDebut->setText(QStringLiteral("01/01/2024"));
            ecran.EdDateFin->setText(QStringLiteral("31/03/2024"));
            ecran.EdNumFacture->setText(Facture);
            // The steps must be registered before the search is triggered: a modal window blocks
            // inside trigger(), so code placed after it would run too late to answer that window.
            if (Fenetres)
                Fenetres();
            ecran.ActRechercher->trigger();
        });
    }
};

// Requests as wide as a user's: a long customer name, a refusal with its reason, a transfer in
// thousands.
TEST_F(RechercheDemandesTest, EveryColumnOfTheListedRequestsLiesWholeInsideTheGrid)
{
    // There is no WHERE because SetUp created the only client this test uses. Both requests below
    // belong to it.
    sql(QStringLiteral("UPDATE CLIENT SET CLI_RAISOC = 'Établissements Dupont-Laurentin et Fils'"));
    demande(QStringLiteral("FA-2024-00001"), QStringLiteral("8f9c2a4e-1b7d-4c3a-9e21-5d6f7a8b9c0d"), 1);
    demande(QStringLiteral("FA-2024-00002"), QStringLiteral("3a1b5c7d-9e2f-4a6b-8c0d-1e3f5a7b9c2d"), 2, JourFacture.addDays(2));
    // The two updates fill different columns, a transfer on the first row and a refusal with its
    // reason on the second, so that between them the wide texts all appear in the grid.
    sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET LIBSTATUTDEMANDE = 'Payée', MNTVIREMENT = 12345.67, DATEVIREMENT = '2024-03-25', "
                       "DATEMISEAJOUR = '2024-03-28' WHERE ORDER_ID = 1"));
    sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET LIBSTATUTDEMANDE = 'Refusée par le particulier', CODEREJET = 'REGUL_MNT_FACT', "
                       "LIBELLEREJET = 'Le montant de la facture ne correspond pas à la prestation', DATEMISEAJOUR = '2024-03-28' WHERE ORDER_ID = 2"));
    EXPECT_TRUE(Ouvrir<TFrmInfosDdePaiement>(QStringLiteral("FrmInfosDdePaiement"), [](TFrmInfosDdePaiement& ecran) {
        // The row count comes first because the width checks would prove little on an empty grid.
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(ecran.DbgDemandes->model()->rowCount(), 2);
        // Comparing the joined list with an empty text, instead of testing isEmpty, makes a
        // failure print the columns concerned.
        EXPECT_EQ(ColonnesHorsVue(ecran).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(ColonnesCoupees(ecran).join(QLatin1Char('\n')).toStdString(), "");
    }));
}

TEST_F(RechercheDemandesTest, APeriodSearchSendsTheListedIdentifiersTenAtATimeUntilAllAreAsked)
{
    QStringList attendus;
    // The requests are dated from 6 March (5 + 1) to 28 March (5 + 23), all inside the quarter.
    // Identifiers are padded to two digits, D-01 to D-23, and attendus keeps them in the order in
    // which they should be sent.
    for (int i = 1; i <= 23; ++i) {
        const QString id = QStringLiteral("D-%1").arg(i, 2, 10, QLatin1Char('0'));
        demande(QStringLiteral("FA-2024-%1").arg(i, 5, 10, QLatin1Char('0')), id, i, JourFacture.addDays(i));
        attendus << id;
    }
    // Outside the period: never asked.
    demande(QStringLiteral("FA-2023-00001"), QStringLiteral("D-ANCIEN"), 24, QDate(2023, 12, 31));
    // One empty answer is scripted although three searches are expected, so the test counts on the
    // server still giving a usable answer to the later ones. Finding nothing must not raise a
    // message either.
    const auto serveur = service(QJsonArray{Reponse(200, Infos({}))});

    rechercher();

    EXPECT_TRUE(messages.calls().empty());
    const QList<QJsonObject> appels = recherches(*serveur);
    // 23 identifiers at ten a call make 10 + 10 + 3, hence three calls. The request of December
    // 2023 would make the last group 4.
    ASSERT_EQ(appels.size(), 3);
    QList<int> tailles;
    QStringList envoyes;
    for (const QJsonObject& appel : appels) {
        EXPECT_EQ(appel.value(QStringLiteral("entetes")).toObject().value(QStringLiteral("authorization")).toString(),
            QStringLiteral("Bearer jeton-42"));
        // The raw text is kept because layout and member order can only be checked there: once
        // parsed, a QJsonObject no longer holds the order in which its members were written.
        const QString texte = appel.value(QStringLiteral("corps")).toString();
        // Laid out, its members in the service's order.
        EXPECT_TRUE(texte.contains(QLatin1String("\r\n")));
        EXPECT_LT(texte.indexOf(QLatin1String("\"dateDebut\"")), texte.indexOf(QLatin1String("\"dateFin\"")));
        EXPECT_LT(texte.indexOf(QLatin1String("\"dateFin\"")), texte.indexOf(QLatin1String("\"idDemandePaiements\"")));
        const QJsonObject corps = QJsonDocument::fromJson(texte.toUtf8()).object();
        // The two days typed on the screen are widened to whole days, from the first second of 1
        // January to the last second of 31 March, and each group repeats the same bounds.
        EXPECT_EQ(corps.value(QStringLiteral("dateDebut")).toString(), QStringLiteral("2024-01-01T00:00:00Z"));
        EXPECT_EQ(corps.value(QStringLiteral("dateFin")).toString(), QStringLiteral("2024-03-31T23:59:59Z"));
        const QJsonArray ids = corps.value(QStringLiteral("idDemandePaiements")).toArray();
        tailles << int(ids.size());
        for (const QJsonValue& id : ids)
            envoyes << id.toString();
    }
    EXPECT_EQ(tailles, (QList<int>{10, 10, 3}));
    // The groups are compared as one joined list, which catches an identifier lost, sent twice or
    // moved at the border between two groups.
    EXPECT_EQ(envoyes, attendus);
}

TEST_F(RechercheDemandesTest, TheStatesFoundAreWrittenOnTheRequestsThenOnTheirInvoices)
{
    // One case gives the setting, the state answered and whether the invoice starts validated,
    // then what the search should leave on the invoice, its credit notes and its receipts.
    struct Cas {
        const char* calculAuto;
        const char* code;
        bool validee;
        const char* facture; // DF_VALIDE, DF_REGLEE, DF_ANNULEE after the search
        int avoirs;
        QStringList recettes;
    };
    // State 70 adds a receipt and marks the invoice paid only when SAP_CALCUL_AUTO is T. State 10
    // turns a draft into a validated invoice, 40 cancels a validated one with one credit note, and
    // 60 leaves a draft as it was.
    const Cas cas[] = {
        {"F", "70", true, "TFF", 0, {}},
        {"T", "70", true, "TTF", 0, {QStringLiteral("120.00 2024-03-25")}},
        {"F", "10", false, "TFF", 0, {}},
        {"F", "40", true, "TFT", 1, {}},
        {"F", "60", false, "FFF", 0, {}},
    };
    // The cases share one database, so each takes its own invoice number and identifier: the
    // second uses FA-2024-00002 and D-2. Rows left by earlier cases then stay out of the checks.
    int ordre = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.code) + " SAP_CALCUL_AUTO " + c.calculAuto);
        ++ordre;
        const QString num = QStringLiteral("FA-2024-%1").arg(ordre, 5, 10, QLatin1Char('0'));
        const QString id = QStringLiteral("D-%1").arg(ordre);
        sql(QStringLiteral("UPDATE SAP_PARAM SET SAP_CALCUL_AUTO = :A"), {{QStringLiteral("A"), QString::fromLatin1(c.calculAuto)}});
        messages.clear();
        facture(num, id, ordre, c.validee);
        // Every case is answered with the same transfer of 120 on 25 March, even where no receipt
        // is expected. This shows that the receipt depends on the state and the setting, not
        // merely on a transfer being present.
        const auto serveur
            = service(QJsonArray{Reponse(200, Infos({Item(id, num, QString::fromLatin1(c.code), 120, QStringLiteral("2024-03-25T00:00:00Z"))}))});
        // Only state 40 leads to a confirmation and a date window. The answer and the window's
        // steps are prepared for that case alone, and both must be ready before the search starts.
        const bool annulation = QLatin1String(c.code) == QLatin1String("40");
        if (annulation)
            messages.answer(true); // the credit note confirmed

        rechercher(QString(), [annulation] {
            if (annulation)
                OnNextModal(QStringLiteral("FrmSelectionDateFact"), [](QWidget* w) {
                    // The credit note is dated 26 March, after the invoice of 5 March and before
                    // the fixed clock of 28 March.
                    TypeText(w, QStringLiteral("EdDate"), QStringLiteral("26/03/2024"));
                    ClickMenuItem(w, QStringLiteral("VALIDER"));
                });
        });

        // Only errors are ruled out here, not every message, since the cancelled case legitimately
        // asks for a confirmation.
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        const QVariantList etat = etatDemande(num);
        EXPECT_EQ(etat.value(0).toString(), QString::fromLatin1(c.code));
        EXPECT_FALSE(etat.value(1).toString().isEmpty());
        // The transfer is written on the request in every case, including those where the invoice
        // receives no receipt.
        EXPECT_EQ(etat.value(2).toDouble(), 120.0);
        EXPECT_EQ(etat.value(3).toDate(), QDate(2024, 3, 25));
        EXPECT_EQ(etat.value(4).toDate(), QDate(2024, 3, 28));
        EXPECT_EQ(etatFacture(num), QString::fromLatin1(c.facture));
        EXPECT_EQ(avoirs(num), c.avoirs);
        EXPECT_EQ(recettes(num), c.recettes);
    }
}

TEST_F(RechercheDemandesTest, AStateThatCannotBeWrittenIsToldAndTheRestOfTheAnswerIsWritten)
{
    for (int i = 1; i <= 3; ++i)
        facture(QStringLiteral("FA-2024-0000%1").arg(i), QStringLiteral("D-%1").arg(i), i, false);
    // The failing item is placed between two good ones: the first shows that work already written
    // is kept, and the third that the loop goes on after a failure.
    QJsonObject refuse = Item(QStringLiteral("D-2"), QStringLiteral("FA-2024-00002"), QStringLiteral("10"));
    // An identifier of the client longer than its column.
    refuse.insert(QStringLiteral("demandePaiement"),
        QJsonObject{{QStringLiteral("idClient"), QString(80, QLatin1Char('u'))}, {QStringLiteral("numFactureTiers"), QStringLiteral("FA-2024-00002")}});
    const auto serveur = service(QJsonArray{Reponse(200,
        Infos({Item(QStringLiteral("D-1"), QStringLiteral("FA-2024-00001"), QStringLiteral("10")), refuse,
            Item(QStringLiteral("D-3"), QStringLiteral("FA-2024-00003"), QStringLiteral("10"))}))});

    rechercher();

    // Exactly one error is expected, and it names both the identifier and the invoice so that the
    // user can find the request concerned.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "Une erreur s'est produite lors de la mise à jour de la demande de paiement, identifiant : D-2 facture N° : FA-2024-00002")});
    EXPECT_EQ(etatDemande(QStringLiteral("FA-2024-00001")).value(0).toString(), QStringLiteral("10"));
    // The state sent for D-2 was a valid 10, yet it must stay null: the request is not left half
    // updated when another of its columns refuses its value.
    EXPECT_TRUE(etatDemande(QStringLiteral("FA-2024-00002")).value(0).isNull());
    EXPECT_EQ(etatDemande(QStringLiteral("FA-2024-00003")).value(0).toString(), QStringLiteral("10"));
    EXPECT_EQ(etatFacture(QStringLiteral("FA-2024-00001")), QStringLiteral("TFF"));
    EXPECT_EQ(etatFacture(QStringLiteral("FA-2024-00003")), QStringLiteral("TFF"));
}

TEST_F(RechercheDemandesTest, ASearchByInvoiceAsksThatNumberAlone)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, false);
    const auto serveur
        = service(QJsonArray{Reponse(200, Infos({Item(QStringLiteral("D-1"), QStringLiteral("FA-2024-00001"), QStringLiteral("10"))}))});

    rechercher(QStringLiteral("FA-2024-00001"));

    const QList<QJsonObject> appels = recherches(*serveur);
    ASSERT_EQ(appels.size(), 1);
    const QJsonObject corps = QJsonDocument::fromJson(appels[0].value(QStringLiteral("corps")).toString().toUtf8()).object();
    // The whole object is compared, so any extra member would fail the test. The dates filled in
    // on the screen and the request's identifier must not be sent along with the number.
    EXPECT_EQ(corps, (QJsonObject{{QStringLiteral("numFactureTiers"), QJsonArray{QStringLiteral("FA-2024-00001")}}}));
    EXPECT_EQ(etatDemande(QStringLiteral("FA-2024-00001")).value(0).toString(), QStringLiteral("10"));
    EXPECT_EQ(etatFacture(QStringLiteral("FA-2024-00001")), QStringLiteral("TFF"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(RechercheDemandesTest, RefusalsAndUnreadableAnswersAreToldAndWriteNothing)
{
    // Pairs one answer of the service with the single error text it must produce. The texts are
    // compared whole, so a change of wording in the program has to be repeated here.
    struct Cas {
        QJsonObject reponse;
        QString erreur;
    };
    // Three different answers with status 200 lead to this text: one that is not JSON, a bare
    // array without its envelope, and an object lacking infoDemandePaiements. The bare array holds
    // a usable item for D-1, so accepting it would validate the draft and fail the checks below.
    const QString illisible = QStringLiteral("La réponse du service API Urssaf est illisible");
    const Cas cas[] = {
        {Reponse(400, QJsonObject{}),
            QStringLiteral(
                "Le service API Urssaf indique une erreur : Aucunes données pour la période concenée, veuillez modifier les dates de sélection.")},
        {Reponse(429, QJsonObject{}), QStringLiteral("Le service API Urssaf indique une erreur : 429 - trop de connexions, veuillez réessayer ultérieurement")},
        {Reponse(403, QJsonObject{}),
            QStringLiteral("Le service API Urssaf indique une erreur : 403 - erreur de sécurité, vous n'êtes pas autorisé à faire une demande de "
                           "suivi de vos demandes de paiement, si le problème persiste contactez l'Urssaf")},
        {Reponse(200, QStringLiteral("<html>maintenance</html>")), illisible},
        {Reponse(200, QJsonArray{Item(QStringLiteral("D-1"), QStringLiteral("FA-2024-00001"), QStringLiteral("10"))}), illisible},
        {Reponse(200, QJsonObject{{QStringLiteral("autre"), 1}}), illisible},
    };
    // One draft serves all the cases because none of them may change it. It is a draft so that a
    // state 10 written by mistake would show as TFF instead of FFF.
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.erreur.toStdString());
        messages.clear();
        const auto serveur = service(QJsonArray{c.reponse});
        rechercher();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.erreur});
        EXPECT_TRUE(etatDemande(QStringLiteral("FA-2024-00001")).value(0).isNull());
        EXPECT_EQ(etatFacture(QStringLiteral("FA-2024-00001")), QStringLiteral("FFF"));
    }
}

TEST_F(RechercheDemandesTest, AServiceErrorIsLoggedAndOfferedForReading)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, false);
    const auto serveur = service(QJsonArray{Reponse(500, QJsonObject{{QStringLiteral("code"), QStringLiteral("ERR_TECHNIQUE")}})});
    // The yes is queued before the search because the question is asked while the search is still
    // running. It is what opens the window holding the log.
    messages.answer(true);
    QString journal;
    rechercher(QString(), [&] {
        OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Erreur(s) rencontrée(s) lors de l'obtention du statut des demandes de paiement"));
            // The text is copied while the window is open, as the window may no longer exist once
            // rechercher returns. Closing it then lets the blocked search finish.
            journal = Control<QPlainTextEdit>(w, QStringLiteral("AdvMemo"))->toPlainText();
            w->close();
        });
    });

    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1U);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[0].texts.value(0),
        QStringLiteral("Le service API Urssaf indique des erreurs, voulez-vous les visualiser"));
    // The log must hold both sides of the failed exchange: the body that was sent, recognised by
    // its identifiers member, and the service's answer in compact JSON.
    EXPECT_TRUE(journal.contains(QLatin1String("\"idDemandePaiements\"")));
    EXPECT_TRUE(journal.contains(QLatin1String("{\"code\":\"ERR_TECHNIQUE\"}")));
    EXPECT_TRUE(etatDemande(QStringLiteral("FA-2024-00001")).value(0).isNull());
}

// The text of the wait window standing, "-" when none is.
QString AttenteAffichee()
{
    // Other top-level windows give a null cast and are passed over, and so is a wait window that
    // exists but is hidden. Title and label are joined by a bar, the form in which the expected
    // text is written.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* attente = qobject_cast<TFrmAttenteChargement*>(w); attente && attente->isVisible())
            return attente->windowTitle() + QLatin1Char('|') + attente->LblAttente->text();
    return QStringLiteral("-");
}

TEST_F(RechercheDemandesTest, TheWaitWindowStandsThroughTheCallsAndGoesOnEveryWayOut)
{
    const QString attente = QStringLiteral("Veuillez patienter quelques instants...|Obtention des informations de votre demande de paiement...");
    struct Cas {
        const char* nom;
        QJsonObject jeton;
        QJsonObject recherche;
        QDate jour; // of the request
        QString derriere; // the wait window behind the box shown, "-" for none
    };
    const QJsonObject jetonAccorde = Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-42")}});
    // The request of June 2023 lies outside the quarter, so that search ends before any wait
    // window is shown. In the other cases the box appears during the calls, with the wait window
    // still standing behind it.
    const Cas cas[] = {
        {"nothing to ask in the period: told before any call", jetonAccorde, Reponse(200, Infos({})), QDate(2023, 6, 1), QStringLiteral("-")},
        {"token refused", Reponse(401, QJsonObject{}), Reponse(200, Infos({})), JourFacture, attente},
        {"search refused, silent stop", jetonAccorde, Reponse(429, QJsonObject{}), JourFacture, attente},
        {"service error offered for reading", jetonAccorde, Reponse(500, QJsonObject{{QStringLiteral("code"), QStringLiteral("ERR")}}),
            JourFacture, attente},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case recreates the same number and ORDER_ID with its own day. The previous row has
        // to go first, or a request within the period could remain beside one meant to be outside
        // it.
        sql(QStringLiteral("DELETE FROM SAP_DDE_PAIEMENT"));
        demande(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, c.jour);
        const auto serveur = service(QJsonArray{c.recherche}, c.jeton);
        messages.clear();
        QStringList derriere;
        // The hook runs at the moment a message is raised, the only time the window behind it can
        // be observed, since rechercher returns after everything has closed.
        messages.onCall = [&](const ScriptedMessages::Call&) { derriere << AttenteAffichee(); };
        rechercher();
        // The hook holds a reference to derriere, which ends with this turn of the loop, so it is
        // removed before the list goes out of scope.
        messages.onCall = nullptr;
        ASSERT_EQ(derriere.size(), 1);
        EXPECT_EQ(derriere[0].toStdString(), c.derriere.toStdString());
        EXPECT_EQ(AttenteAffichee().toStdString(), "-");
        // AttenteAffichee only tells that no wait window is visible. This loop goes further and
        // requires that none still exists, even hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<TFrmAttenteChargement*>(w), nullptr);
    }
}

TEST_F(RechercheDemandesTest, NothingIsAskedWhileTheMainProgramRuns)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, false);
    const auto serveur = service(QJsonArray{Reponse(200, Infos({}))});
    // A program of the name the screen watches for.
    QTemporaryDir dossier;
    // The copy takes the name given by ProgrammePrincipal, so the running process carries the name
    // the screen looks for. QFile::copy also copies the permissions, which keeps the file
    // executable.
    const QString programme = QDir(dossier.path()).filePath(ProgrammePrincipal());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programme));
    // Declared after the temporary folder, the process object is destroyed before it, so the
    // folder is removed once its program has stopped.
    QProcess principal;
    principal.start(programme, {QStringLiteral("infinity")});
    // The search must not begin until the process exists, so the wait has no time limit. The
    // infinite sleep keeps it alive until it is killed below.
    ASSERT_TRUE(principal.waitForStarted(-1));

    rechercher();

    principal.kill();
    // Waiting after the kill makes sure the process has really ended, so that it cannot be noticed
    // by a later test.
    principal.waitForFinished();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "L'application Ombrix Zozuv-Oridurud TVA est ouverte, veuillez la fermer avant de traiter vos demandes de paiement")});
    // The full list of calls is checked, not only the searches: even the token must not be asked
    // for while the main program is open.
    EXPECT_TRUE(serveur->demandes().isEmpty());
}

} // namespace
