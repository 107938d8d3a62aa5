// Payment requests on a company opened as the add-on opens it, sent to a scripted HTTPS server
// answering as the URSSAF service: the request written from its invoices, the body the service
// receives, the answers stored, the batch and its log, the refusals.

#include "AppSettings.h"
#include "ColonnesGrille.h"
#include "ComplementFixture.h"
#include "FDdePaiement.h"
#include "JournalTexte.h"
#include "Horloge.h"
#include "MDdePaiement.h"
#include "OperationsTVA.h"
#include "ProtectionSecret.h"
#include "RoutesUrssaf.h"
#include "SelectRows.h"
#include "UHeritage.h"
#include "Windows1252.h"
#include "ServeursHttp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace {

using Kind = ScriptedMessages::Kind;

// Asked as a question, not shown as an error. The tests expect it after a send that stored a
// refusal, and after an error status whose body is JSON.
const QString QuestionErreurs = QStringLiteral("Le service API Urssaf indique des erreurs, voulez-vous les visualiser");

// An accepted item of the service's answer. Several invoices of one request can carry the same Id,
// as in the first test where both receive DP-1.
QJsonObject Accepte(const QString& Facture, const QString& Id, const char* Statut = "10")
{
    return QJsonObject{{QStringLiteral("idClient"), QStringLiteral("U-1")}, {QStringLiteral("idDemandePaiement"), Id},
        {QStringLiteral("numFactureTiers"), Facture}, {QStringLiteral("statut"), QString::fromLatin1(Statut)}};
}

// A refused item, with a single error in its "errors" array. Id is for the answer that both
// identifies the request and refuses it.
QJsonObject Refuse(const QString& Facture, const QString& Code, const QString& Id = QString())
{
    QJsonObject item{{QStringLiteral("numFactureTiers"), Facture},
        {QStringLiteral("errors"),
            QJsonArray{QJsonObject{{QStringLiteral("code"), Code}, {QStringLiteral("message"), QStringLiteral("Refusée")},
                {QStringLiteral("description"), QStringLiteral("Détail du refus")}}}}};
    // The key is left out, not sent empty, so that an ordinary refusal has no identifier at all.
    if (!Id.isEmpty())
        item.insert(QStringLiteral("idDemandePaiement"), Id);
    return item;
}

struct DdePaiementTest : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // facture writes its invoices with ID_EXERCICE 1, the number given here.
        exercice(1, 2024);
        // The SIREN comes back in the body sent: "complement2" of each line ends with 123456789.
        inserer(QStringLiteral("ENTREPRISE"), {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Aide à domicile")},
                                                  {QStringLiteral("ENT_SIREN"), QStringLiteral("123456789")},
                                                  {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("F")}});
        // The table is emptied first so that the row of ID 1 inserted next is the one row of
        // settings there.
        sql(QStringLiteral("DELETE FROM SERV_PERS"));
        // The secret goes through ProtegerSecret before it is stored, since the column holds the
        // protected form. The association flag starts at F; the refusal test turns it to T to make
        // a worker compulsory.
        inserer(QStringLiteral("SERV_PERS"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("CLIENT_ID"), QStringLiteral("client-7")},
                {QStringLiteral("CLIENT_SECRET"), ProtegerSecret(QStringLiteral("le-secret"))}, {QStringLiteral("SP_COOPERATIVE_SAP"), QStringLiteral("F")},
                {QStringLiteral("SP_ASSOCIATION_SAP"), QStringLiteral("F")}});
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("DURAND Marie")}});
        // DATE_DP, 4 March 2024 at 14:30, matters to the dates sent: an employment that starts on
        // that same day is given a time just after it. U-1 is the identifier the service receives
        // as "idClient".
        inserer(QStringLiteral("CLI_SAP"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("ID_CLIENT_URSSAF"), QStringLiteral("U-1")},
                {QStringLiteral("NOMNAISSANCE"), QStringLiteral("DURAND")}, {QStringLiteral("PRENOMS"), QStringLiteral("Marie")},
                {QStringLiteral("DATENAISSANCE"), QDateTime(QDate(1950, 4, 2), QTime())}, {QStringLiteral("STATUT_DP"), QStringLiteral("OK")},
                {QStringLiteral("ACTIF"), QStringLiteral("T")}, {QStringLiteral("DATE_DP"), QDateTime(QDate(2024, 3, 4), QTime(14, 30))}});
        // The program's clock reads the member at each call, so a test that moves moment changes
        // the time the program sees, and with it the name of the next log.
        HorlogeProgramme = [this] { return moment; };
    }
    void TearDown() override
    {
        // The function captured this fixture, so it must be withdrawn before the fixture is
        // destroyed.
        HorlogeProgramme = nullptr;
        // The module was built on the add-on's connection, so it is released before the base class
        // closes what it opened.
        module_.reset();
        // These settings are stored outside the fixture and would otherwise carry the address and
        // certificate of a stopped server into the next test.
        OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        OuvrirRegistre()->remove(QStringLiteral("Installation/ServiceUrssaf"));
        ComplementFixture::TearDown();
    }

    // The service played by Serveur, and the data module that talks to it.
    TMdDdePaiement& Module(const ServeurScripte& Serveur)
    {
        // The certificate and the address are written before the module is built, so that it finds
        // the server of this call. A test that starts another server has to call Module again.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Serveur.certificat());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), Serveur.adresse());
        // The assignment destroys the module of an earlier call, so a reference kept from that
        // call must not be used afterwards.
        module_ = std::make_unique<TMdDdePaiement>(complement->VaDovuzADO);
        return *module_;
    }

    // Builds the three routes a send may use. Demandes holds the replies to the successive payment
    // requests; the token and the search have one fixed reply each.
    static QJsonObject Routes(const QJsonArray& Demandes)
    {
        // The service knows the second invoice already, under request DP-7.
        const QJsonObject connue{{QStringLiteral("idDemandePaiement"), "DP-7"},
            {QStringLiteral("statut"), QJsonObject{{QStringLiteral("code"), "10"}, {QStringLiteral("libelle"), QStringLiteral("Intégrée")}}},
            {QStringLiteral("demandePaiement"),
                QJsonObject{{QStringLiteral("idClient"), "U-1"}, {QStringLiteral("numFactureTiers"), "FA-2024-00002"}}}};
        return QJsonObject{{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), "jeton-1"}})}},
            {RouteDemande, Demandes},
            {RouteRecherche, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("infoDemandePaiements"), QJsonArray{connue}}})}}};
    }

    // A validated invoice of CL00001 with its personal-services lines (unit, quantity, TTC, HT)
    // and its interventions' days.
    struct Ligne {
        // The invoice's own unit, which differs from the one sent: "hr" leaves as HEURE, "forfait"
        // as FORFAIT, "jour" as JOUR.
        const char* unite;
        // ttc and ht are totals of the line, not unit prices. A line of quantity 3 and ttc 10 is
        // therefore sent with a unit price of 3.333.
        double quantite, ttc, ht;
    };
    void facture(const QString& Num, const QDate& Jour, const std::vector<Ligne>& Lignes, const std::vector<QDate>& Prestations,
        const char* Valide = "T")
    {
        // The invoice's totals are summed from its lines so that the two agree: 52.5 and 10 give
        // 62.5, with a VAT of ttc - ht, here 0.
        double ttc = 0, ht = 0;
        for (const Ligne& l : Lignes)
            ttc += l.ttc, ht += l.ht;
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("DF_DATE"), QDateTime(Jour, QTime())}, {QStringLiteral("DF_MONTANT"), ht}, {QStringLiteral("DF_MONTANT_TVA"), ttc - ht},
                {QStringLiteral("DF_MONTANT_TTC"), ttc}, {QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), 1}});
        // Line numbers start at 1, which the interventions below rely on when they attach
        // themselves to DF_LIG 1.
        int rang = 0;
        for (const Ligne& l : Lignes) {
            ++rang;
            inserer(QStringLiteral("LIGNE_DF"),
                {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), rang},
                    {QStringLiteral("ART_CODE"), QStringLiteral("MENAGE")}, {QStringLiteral("ART_LIBCOURT"), QStringLiteral("Ménage")},
                    {QStringLiteral("UNITE"), QString::fromLatin1(l.unite)}, {QStringLiteral("ART_QTE"), l.quantite},
                    {QStringLiteral("DF_MNT_LIG"), l.ttc}, {QStringLiteral("DF_MNT_LIG_HT"), l.ht}, {QStringLiteral("SERV_PERS"), QStringLiteral("T")},
                    {QStringLiteral("CODE_NATURE"), QStringLiteral("060")}, {QStringLiteral("CODE_ACTIVITE"), QStringLiteral("100A00")}});
        }
        // The days given are those from which the employment period is derived: its start is the
        // first and its end the last. The identifier comes from a member, so it goes on rising
        // from one invoice to the next instead of starting again at 1.
        for (const QDate& jour : Prestations)
            inserer(QStringLiteral("INTERVENTIONS"),
                {{QStringLiteral("ID"), ++interventions}, {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                    {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("DATE_PRESTA"), QDateTime(jour, QTime(10, 0))}});
    }

    // The rows of the answers: ID, ORDER_ID, IDDEMANDEDEPAIEMENT, NUMFACTURETIERS, STATUT, ERRCODE.
    QStringList retours()
    {
        // COALESCE turns a null into an empty text, so the blanks of the format remain: a refusal
        // without identifier reads "1/1  FA-2024-00001 2 ..." with two spaces, and an accepted
        // item ends with a space.
        QStringList lignes;
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT ID, ORDER_ID, COALESCE(IDDEMANDEDEPAIEMENT, ''), NUMFACTURETIERS, STATUT, COALESCE(ERRCODE, '') "
                                "FROM SAP_DDE_PAIEMENT_RETOUR ORDER BY ID, ORDER_ID")))
            lignes << QStringLiteral("%1/%2 %3 %4 %5 %6").arg(l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString(), l[5].toString());
        return lignes;
    }
    // IDDEMANDEPAIEMENT and STATUTDEMANDE of an invoice's request row.
    QString etat(const QString& Num)
    {
        // value(0) gives an empty list when the invoice has no request row, which becomes "none".
        // A row not yet sent has both columns empty and reads as a single space, the value many
        // checks below expect.
        const QVariantList l = selectRows(base().Attachment(),
            QStringLiteral("SELECT COALESCE(IDDEMANDEPAIEMENT, ''), COALESCE(STATUTDEMANDE, '') FROM SAP_DDE_PAIEMENT WHERE NUMFACTURECLIENT = :N"),
            {{QStringLiteral("N"), Num}}).value(0);
        return l.isEmpty() ? QStringLiteral("none") : l[0].toString() + QLatin1Char(' ') + l[1].toString();
    }
    // The bodies the service received for payment requests.
    static QStringList envois(const ServeurScripte& Serveur)
    {
        // The path is compared whole, so the token requests and the searches, whose path ends in
        // /rechercher, are left out of the count.
        QStringList corps;
        for (const QJsonObject& d : Serveur.demandes())
            if (d.value(QStringLiteral("chemin")).toString() == QStringLiteral("/atp/v1/tiersPrestations/demandePaiement"))
                corps << d.value(QStringLiteral("corps")).toString();
        return corps;
    }
    static QString journal(const QString& Fichier)
    {
        // A log that cannot be opened reads as an empty text, so a check for a line in it fails
        // without stopping the test. The bytes are decoded from the ANSI text the log is written
        // in.
        QFile f(Fichier);
        return f.open(QIODevice::ReadOnly) ? DepuisAnsi(f.readAll()) : QString();
    }
    QString dernierJournal()
    {
        // For a batch that aborts and so returns no path. QDir::Time sorts the newest file first,
        // which makes first() the log just written in the company's folder.
        const QFileInfoList logs = QDir(QFileInfo(base().Location).absolutePath()).entryInfoList({QStringLiteral("log_Envoi_demandes*.log")}, QDir::Files, QDir::Time);
        return logs.isEmpty() ? QString() : journal(logs.first().filePath());
    }

    // Each case of a table moves it on, so that each has its own log.
    QDateTime moment{QDate(2024, 3, 20), QTime(9, 0)};
    // Last identifier given to an intervention, shared by the invoices of a test.
    int interventions = 0;
    std::unique_ptr<TMdDdePaiement> module_;
};

// Follows two invoices from the choice to the service: they are offered, written as one request,
// no longer offered, then sent in one body. The body is compared as text, so the order of the
// keys, the indentation and the way numbers are written count as much as the values.
TEST_F(DdePaiementTest, TheRequestIsWrittenFromItsInvoicesAndSentLaidOutInTheServicesOrder)
{
    // The first invoice's employment starts on the day the account was activated, at 14:30:00.
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2.5, 52.5, 52.5}, {"forfait", 3, 10, 10}},
        {QDate(2024, 3, 4), QDate(2024, 3, 8)});
    facture(QStringLiteral("FA-2024-00002"), QDate(2024, 3, 11), {{"jour", 1, 30, 30}}, {QDate(2024, 3, 5)});
    // Two replies because the test sends twice: the first accepts both invoices under DP-1, the
    // second answers the empty request.
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{Accepte(QStringLiteral("FA-2024-00001"), QStringLiteral("DP-1")),
                                                           Accepte(QStringLiteral("FA-2024-00002"), QStringLiteral("DP-1"))}),
        Reponse(200, QJsonArray{})}));
    TMdDdePaiement& module = Module(serveur);

    module.OuvrirFactures(QStringLiteral("CL00001"));
    EXPECT_EQ(module.QrFacturesClient.RecordCount(), 2);
    const int id = module.Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001"), QStringLiteral("FA-2024-00002")});
    // Three detail rows are expected: two lines for the first invoice and one for the second.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT_DETAIL_2 WHERE ID = :ID"), {{QStringLiteral("ID"), id}}).toInt(), 3);
    module.OuvrirFactures(QStringLiteral("CL00001"));
    EXPECT_TRUE(module.QrFacturesClient.IsEmpty()) << "an invoice takes one request";

    // The list is opened on the stored rows before the send, as in the other tests that call
    // Transmettre on the module.
    module.OuvrirListe();
    module.Transmettre();

    // In the first invoice 52.5 / 2.5 gives the unit price 21, and 10 / 3 is rounded to 3.333. Its
    // three dates carry 14:30:01, one second after the activation, while the second invoice, which
    // starts a day later, keeps midnight. The interventions' own hour, 10:00, does not appear. The
    // nature "060" is sent as "60".
    const QString attendu = QStringLiteral(R"([
 {
  "idTiersFacturation": "Ombrix",
  "idClient": "U-1",
  "dateNaissanceClient": "1950-04-02T00:00:00Z",
  "numFactureTiers": "FA-2024-00001",
  "dateFacture": "2024-03-10T14:30:01Z",
  "dateDebutEmploi": "2024-03-04T14:30:01Z",
  "dateFinEmploi": "2024-03-08T14:30:01Z",
  "mntAcompte": 0,
  "dateVersementAcompte": "",
  "mntFactureTTC": 62.5,
  "mntFactureHT": 62.5,
  "inputPrestations": [
   {
    "codeActivite": "100A001",
    "codeNature": "60",
    "quantite": 2.5,
    "unite": "HEURE",
    "mntUnitaireTTC": 21,
    "mntPrestationTTC": 52.5,
    "mntPrestationHT": 52.5,
    "mntPrestationTVA": 0,
    "complement1": "Ménage",
    "complement2": "DOZ123456789"
   },
   {
    "codeActivite": "100A001",
    "codeNature": "60",
    "quantite": 3,
    "unite": "FORFAIT",
    "mntUnitaireTTC": 3.333,
    "mntPrestationTTC": 10,
    "mntPrestationHT": 10,
    "mntPrestationTVA": 0,
    "complement1": "Ménage",
    "complement2": "DOZ123456789"
   }
  ]
 },
 {
  "idTiersFacturation": "Ombrix",
  "idClient": "U-1",
  "dateNaissanceClient": "1950-04-02T00:00:00Z",
  "numFactureTiers": "FA-2024-00002",
  "dateFacture": "2024-03-11T00:00:00Z",
  "dateDebutEmploi": "2024-03-05T00:00:00Z",
  "dateFinEmploi": "2024-03-05T00:00:00Z",
  "mntAcompte": 0,
  "dateVersementAcompte": "",
  "mntFactureTTC": 30,
  "mntFactureHT": 30,
  "inputPrestations": [
   {
    "codeActivite": "100A001",
    "codeNature": "60",
    "quantite": 1,
    "unite": "JOUR",
    "mntUnitaireTTC": 30,
    "mntPrestationTTC": 30,
    "mntPrestationHT": 30,
    "mntPrestationTVA": 0,
    "complement1": "Ménage",
    "complement2": "DOZ123456789"
   }
  ]
 }
])")
                                .replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // The check is fatal because first() on an empty list is not allowed.
    ASSERT_EQ(envois(serveur).size(), 1);
    EXPECT_EQ(envois(serveur).first(), attendu);
    // The last request received is the payment request, and its header must carry the token the
    // first route handed out.
    const QJsonObject entetes = serveur.demandes().last().value(QStringLiteral("entetes")).toObject();
    EXPECT_EQ(entetes.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer jeton-1"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{DemandeEnvoyee});
    // The second invoice is read because the answer covers the whole request: its row must receive
    // the identifier and status too, not just the first row.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00002")), QStringLiteral("DP-1 10"));
    EXPECT_EQ(module.Envoi.Memo1, attendu);

    // Every row sent: the request goes again as an empty array.
    module.Transmettre();
    // value(1) returns an empty text if no second body was received, so that would show as a
    // failed comparison, not as an access outside the list.
    EXPECT_EQ(envois(serveur).value(1), QStringLiteral("[]"));
}

// On the screen: the client picked, its invoices that may be requested ticked, "Enregistrer" lists
// the new request, not yet sent, on its row; a creation given up at "Retour à la liste" leaves
// nothing, one kept at Annuler leaves the list's actions on the stored rows.
TEST_F(DdePaiementTest, TheScreenCreatesARequestOfTheTickedInvoicesOfThePickedClient)
{
    // Four invoices that differ by one condition: the first two can be requested, the third is a
    // draft (DF_VALIDE F), the fourth is validated and then cancelled by the update below, since
    // facture writes invoices that are not cancelled.
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    facture(QStringLiteral("FA-2024-00002"), QDate(2024, 3, 11), {{"hr", 1, 20, 20}}, {QDate(2024, 3, 5)});
    facture(QStringLiteral("FA-2024-00003"), QDate(2024, 3, 12), {{"hr", 1, 20, 20}}, {QDate(2024, 3, 6)}, "F");
    facture(QStringLiteral("FA-2024-00004"), QDate(2024, 3, 12), {{"hr", 1, 20, 20}}, {QDate(2024, 3, 6)});
    sql(QStringLiteral("UPDATE FACTDEV SET DF_ANNULEE = 'T' WHERE DF_NUM = 'FA-2024-00004'"));
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{})}));
    // The returned module is not used here. The call is made for the settings it writes, which
    // must be in place before the screen opens.
    Module(serveur);
    QStringList proposees;
    QStringList liste;
    Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        // The reply to the client picker is prepared before the menu is clicked, because a modal
        // window keeps control until it closes and the click would not return in time to answer
        // it.
        const auto creer = [&f] {
            OnNextModal(QStringLiteral("FrmAideClientSAPDDE"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnValider")); });
            ClickMenuItem(&f, QStringLiteral("CREER"));
        };
        // No client picked, no detail and no entry.
        OnNextModal(QStringLiteral("FrmAideClientSAPDDE"), [](QWidget* w) { ClickMenuItem(w, QStringLiteral("ANNULER")); });
        ClickMenuItem(&f, QStringLiteral("CREER"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        // The dataset must be back in browse state: left in insert state, it would hold a pending
        // blank row although the user picked nobody.
        EXPECT_EQ(f.Module().TblDdePaiement.State(), dsBrowse);

        creer();
        ASSERT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        // An invoice is ticked so that there is an entry to lose. The answer "no" is set before
        // the button is pressed, as the question is asked during the click.
        f.LstFactures->item(0)->setCheckState(Qt::Checked);
        messages.answer(false);
        ClickButton(&f, QStringLiteral("BtnRetourListe"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        EXPECT_EQ(f.DbgListe->model()->rowCount(), 0) << "no blank row left in the list";
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT")).toInt(), 0);

        creer();
        ASSERT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        // The invoice's number is read from the item's user data, so the check does not depend on
        // how the line is worded on the screen. The list is compared after the screen has closed.
        for (int i = 0; i < f.LstFactures->count(); ++i)
            proposees << f.LstFactures->item(i)->data(Qt::UserRole).toString();
        // Item 1 is the second invoice, so a save that took the first item whatever was ticked
        // would be noticed.
        f.LstFactures->item(1)->setCheckState(Qt::Checked);
        ClickButton(&f, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        // The current row is checked through its column 2, the invoice's number: after the save
        // the list must stand on the request just created.
        EXPECT_EQ(f.DbgListe->currentIndex().siblingAtColumn(2).data().toString(), QStringLiteral("FA-2024-00002"));
        // Its amount reads as the invoices' list of the screen does.
        EXPECT_EQ(f.DbgListe->model()->index(0, 4).data().toString(), QString::fromUtf8("20,00 €"));
        // Reads the stored state of the list through the dataset, not the grid; the new request
        // must be there as "Non transmise".
        TQuery& demandes = f.Module().TblDdePaiement;
        for (demandes.First(); !demandes.Eof(); demandes.Next())
            liste << demandes.FieldByName(QStringLiteral("NUMFACTURECLIENT")).AsString() + QLatin1Char(' ')
                    + demandes.FieldByName(QStringLiteral("ETAT")).AsString();

        // Annuler answered no keeps the entry; the list's actions still take the stored row.
        creer();
        messages.answer(false);
        ClickButton(&f, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        // The deletion is refused too. Its question still proves which row the action took, since
        // it names FA-2024-00002.
        messages.answer(false);
        ClickMenuItem(&f, QStringLiteral("SUPPRIMER"));
    });
    // Neither the draft nor the cancelled invoice may be requested.
    EXPECT_EQ(proposees, (QStringList{QStringLiteral("FA-2024-00001"), QStringLiteral("FA-2024-00002")}));
    EXPECT_EQ(liste, QStringList{QStringLiteral("FA-2024-00002 Non transmise")});
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // Three questions in this order: the return to the list, Annuler, then the deletion. The save
    // by "Enregistrer" and the picker left without a client add none.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Voulez-vous enregistrer votre saisie ?"), QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"),
            QStringLiteral("Voulez-vous supprimer la facture N°FA-2024-00002 de sa demande de paiement ?")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT")).toInt(), 1);
    messages.clear();

    // Sent, the invoice stays in its request; unsent, it leaves it with its lines once confirmed.
    sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET IDDEMANDEPAIEMENT = 'DP-1'"));
    // The first attempt below is refused before it asks anything, so this "yes" is there for the
    // second one, made once the identifier has been removed.
    messages.answer(true);
    Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        f.ActSupprimer->trigger();
        sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET IDDEMANDEPAIEMENT = NULL"));
        // The row was changed directly in the database, so the list is opened again for the screen
        // to see that it is no longer sent.
        f.Module().OuvrirListe();
        f.ActSupprimer->trigger();
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La demande de paiement de la facture N°FA-2024-00002 a été transmise, elle ne peut pas être supprimée")});
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous supprimer la facture N°FA-2024-00002 de sa demande de paiement ?")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT")).toInt(), 0);
    // The lines are counted apart from the request's row, so that lines left behind by the
    // deletion would be found.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT_DETAIL_2")).toInt(), 0);
}

// The list of requests and the detail of one, with amounts in thousands: every column lies whole
// inside its grid.
TEST_F(DdePaiementTest, EveryColumnOfTheRequestsAndOfARequestsLinesLiesWholeInsideItsGrid)
{
    // A long client name and amounts above ten thousand give the columns their widest content;
    // with short values a column too narrow would go unnoticed.
    sql(QStringLiteral("UPDATE CLIENT SET CLI_RAISOC = 'Établissements Dupont-Laurentin et Fils'"));
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 120, 12345.6, 12345.6}, {"forfait", 1, 1234.5, 1234.5}},
        {QDate(2024, 3, 4)});
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{})}));
    Module(serveur).Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001")});
    Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        ASSERT_EQ(f.DbgListe->model()->rowCount(), 1);
        // The two helpers return the columns at fault. They are joined and compared with an empty
        // text so that a failure prints them.
        EXPECT_EQ(ColonnesHorsVue(f).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(ColonnesCoupees(f).join(QLatin1Char('\n')).toStdString(), "");
        f.ActModifier->trigger();
        ASSERT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        ASSERT_EQ(f.GrdDetail->rowCount(), 2);
        // The same two checks are made again once the detail page is shown, with its two lines
        // loaded, since the first pass was made on the list page.
        EXPECT_EQ(ColonnesHorsVue(f).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(ColonnesCoupees(f).join(QLatin1Char('\n')).toStdString(), "");
    });
}

// Opened as the add-on opens it, the screen takes the add-on's look, "* champs obligatoires" in
// red; modifying with no request in the list is refused by the list/detail screens' own rule.
TEST_F(DdePaiementTest, TheScreenTakesTheAddOnsLookAndRefusesToModifyAnEmptyList)
{
    // No reply is scripted for payment requests, as this test sends none.
    ServeurScripte serveur(Routes(QJsonArray{}));
    Module(serveur);
    Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        EXPECT_EQ(f.LblChampsObligatoires->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(f.LblChampsObligatoires->font().family(), QStringLiteral("Segoe UI"));
        // With no row in the list the action must leave the screen on the list page. The message
        // is checked after the screen has closed.
        f.ActModifier->trigger();
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun enregistrement ne peut être modifié")});
}

// The cases share one database and each expects it to hold no request at the end, so a refusal
// that left rows behind would also disturb the cases after it.
TEST_F(DdePaiementTest, ARequestThatCannotBeMadeIsRefusedAndNothingIsWritten)
{
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    // The first line is valid and the second has the quantity 0, by which a unit price cannot be
    // divided.
    facture(QStringLiteral("FA-2024-00002"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}, {"hr", 0, 0, 0}}, {QDate(2024, 3, 4)});
    facture(QStringLiteral("FA-2024-00003"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 2, 28), QDate(2024, 3, 2)});
    // December 2023 and January 2024: the two-month rule must hold across a change of year, and it
    // gives the same wording as February and March of one year.
    facture(QStringLiteral("FA-2024-00004"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2023, 12, 30), QDate(2024, 1, 2)});
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{})}));
    TMdDdePaiement& module = Module(serveur);
    struct Cas {
        const char* nom;
        QStringList factures;
        // A statement run before the case, or nullptr for none. Its effect is not undone, which is
        // why the case that turns the association flag on comes last.
        const char* preparation;
        QString message;
    };
    const QString un = QStringLiteral("FA-2024-00001");
    // In the first two cases a valid invoice precedes the refused one, so the counts at 0 show
    // that its rows are not kept either. Eleven times the same invoice must give the message about
    // the limit of 10, not the one about an invoice already requested, so the limit is the rule
    // reported first.
    const Cas cas[] = {
        {"a line of quantity 0", {un, QStringLiteral("FA-2024-00002")}, nullptr,
            QStringLiteral("La quantité d'une ligne de la facture N°FA-2024-00002 est nulle, demande de paiement impossible")},
        {"two months", {un, QStringLiteral("FA-2024-00003")}, nullptr,
            QStringLiteral("La période d'emploi de la facture N°FA-2024-00003 couvre deux mois, demande de paiement impossible")},
        {"two years", {QStringLiteral("FA-2024-00004")}, nullptr,
            QStringLiteral("La période d'emploi de la facture N°FA-2024-00004 couvre deux mois, demande de paiement impossible")},
        {"eleven invoices", QStringList(11, un), nullptr, QStringLiteral("Une demande de paiement ne peut pas regrouper plus de 10 factures")},
        {"an invoice twice", {un, un}, nullptr, QStringLiteral("La facture N°FA-2024-00001 a déjà une demande de paiement")},
        {"no worker in an association", {un}, "UPDATE SERV_PERS SET SP_ASSOCIATION_SAP = 'T'",
            QStringLiteral("Une erreur s'est produite sur la facture N°FA-2024-00001, l'intervenant n'a pas été renseigné sur la facture")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        if (c.preparation)
            sql(QString::fromLatin1(c.preparation));
        // The reason is told to the user before the exception, which itself only ends the
        // operation. The message list must therefore hold one entry.
        EXPECT_THROW(module.Creer(QStringLiteral("CL00001"), c.factures), EAbort);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT")).toInt(), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAP_DDE_PAIEMENT_DETAIL_2")).toInt(), 0);
    }
}

// Transmitting compares the stored request with the invoice as it now reads. When they differ, the
// send stops before the service is called and the screen goes to the edit, where refreshing and
// then saving brings the request up to date.
TEST_F(DdePaiementTest, AnInvoiceChangedSinceItsRequestOpensTheEditAndNothingIsSent)
{
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{})}));
    Module(serveur).Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001")});
    // The stored amount is set to 0 so that it matches neither the invoice's old total of 40 nor
    // its new one of 60; the 60 read at the end can then only come from the save.
    sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET MNTFACTURETTC = 0"));
    // The invoice now bills three hours.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_QTE = 3, DF_MNT_LIG = 60, DF_MNT_LIG_HT = 60"));
    // The header's totals are changed along with the line, so the invoice stays consistent: three
    // hours at 20 make 60.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 60, DF_MONTANT_TTC = 60, DF_MONTANT_TVA = 0"));

    EXPECT_FALSE(Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        f.ActTransmettre->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("La facture N°FA-2024-00001 a été modifiée, dans la page suivante, cliquez sur le bouton \"Rafraichir\" puis sur "
                                       "le bouton \"Enregistrer\" avant de transmettre à nouveau votre demande de paiement")});
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        // Checked before the refresh, while the request is still out of date: no body may have
        // reached the service.
        EXPECT_TRUE(envois(serveur).isEmpty());
        // The order is the one the message asks for. Refreshing reads the invoice again, and
        // saving writes what was read.
        f.BtnRafraichir->click();
        f.BtnEnregistrer->click();
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        f.ActFermer->trigger();
    }));
    // Both the request's amount and its line are read back, since the save has to rewrite the two
    // tables.
    EXPECT_EQ(valeur(QStringLiteral("SELECT MNTFACTURETTC FROM SAP_DDE_PAIEMENT")).toDouble(), 60.0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT QUANTITE FROM SAP_DDE_PAIEMENT_DETAIL_2")).toDouble(), 3.0);
}

// The edit of an invoice's row: no creation while it is under way; "Annuler", confirmed, writes
// nothing; "Retour à la liste", answered yes, writes the invoice as it now reads and shows its row.
TEST_F(DdePaiementTest, TheEditIsRefusedACreationCancelledWithoutWritingAndSavedOnTheWayBackToTheList)
{
    // Two requests are needed: with a single row, the check that the list comes back to the edited
    // one would prove nothing.
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    facture(QStringLiteral("FA-2024-00002"), QDate(2024, 3, 11), {{"hr", 1, 20, 20}}, {QDate(2024, 3, 5)});
    ServeurScripte serveur(Routes(QJsonArray{}));
    TMdDdePaiement& module = Module(serveur);
    module.Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001")});
    module.Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00002")});
    // The first invoice now bills three hours.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_QTE = 3, DF_MNT_LIG = 60, DF_MNT_LIG_HT = 60 WHERE DF_NUM = 'FA-2024-00001'"));
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 60, DF_MONTANT_TTC = 60 WHERE DF_NUM = 'FA-2024-00001'"));
    // Read from the table and not from the grid, so that an amount refreshed on the screen but not
    // saved cannot pass for a stored one.
    const auto stocke = [this] {
        return valeur(QStringLiteral("SELECT MNTFACTURETTC FROM SAP_DDE_PAIEMENT WHERE NUMFACTURECLIENT = 'FA-2024-00001'")).toDouble();
    };

    Ouvrir<TFrmDdePaiement>(QStringLiteral("FrmDdePaiement"), [&](TFrmDdePaiement& f) {
        // The first invoice's request stands last in the list, hence BtnLast. Refreshing loads the
        // new amounts into the edit without saving them, which gives the two ways out of the page
        // something to drop or to keep.
        const auto modifierLaPremiere = [&f] {
            ClickButton(&f, QStringLiteral("BtnLast"));
            ClickMenuItem(&f, QStringLiteral("MODIFIER"));
            ClickButton(&f, QStringLiteral("BtnRafraichir"));
        };
        modifierLaPremiere();
        ASSERT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        // The grid already shows 60,00 while the table still holds 40, the difference on which the
        // next steps rest.
        EXPECT_EQ(f.GrdDetail->item(0, 4)->text(), QStringLiteral("60,00"));

        // Creating during an edit must leave the detail page as it is and explain why, otherwise
        // the edit under way would be lost.
        ClickMenuItem(&f, QStringLiteral("CREER"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageDetail);
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("Vous devez enregistrer ou annuler vos modifications avant de créer une demande de paiement")});

        messages.answer(true);
        ClickButton(&f, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        // The confirmed cancellation leaves 40, the amount written at the creation, although the
        // page had shown 60.
        EXPECT_EQ(stocke(), 40.0);

        // The edit is started over, as the cancelled one kept nothing. This time "yes" answers the
        // question about saving.
        modifierLaPremiere();
        messages.answer(true);
        ClickButton(&f, QStringLiteral("BtnRetourListe"));
        EXPECT_EQ(f.TabPage->currentIndex(), Heritage::PageListe);
        EXPECT_EQ(stocke(), 60.0);
        // The current row must be the edited invoice, which stands last, with its new amount shown
        // in column 4.
        const QModelIndex ligne = f.DbgListe->currentIndex();
        EXPECT_EQ(ligne.siblingAtColumn(2).data().toString(), QStringLiteral("FA-2024-00001"));
        EXPECT_EQ(ligne.siblingAtColumn(4).data().toString(), QString::fromUtf8("60,00 €"));
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"), QStringLiteral("Voulez-vous enregistrer votre saisie ?")}));
    // A line belongs to a request's row by ID and ORDER_ID together, so the join uses both to
    // reach the lines of this invoice.
    EXPECT_EQ(valeur(QStringLiteral("SELECT QUANTITE FROM SAP_DDE_PAIEMENT_DETAIL_2 D JOIN SAP_DDE_PAIEMENT P ON P.ID = D.ID "
                                    "AND P.ORDER_ID = D.ORDER_ID WHERE P.NUMFACTURECLIENT = 'FA-2024-00001'"))
                  .toDouble(),
        3.0);
}

// One request of three invoices is sent again for each case, with another answer of status 200.
// The checks cover the rows of answers, the state of each invoice, the searches made, the final
// message and the log.
TEST_F(DdePaiementTest, TheAnswersItemsAreStoredAndAnyFailureMakesTheSendAFailure)
{
    TOperationsTVA operations{*this};
    struct Cas {
        const char* nom;
        QJsonArray reponse;
        bool succes;
        // Rows in the form given by retours(): ID/ORDER_ID, identifier, invoice, status, error
        // code.
        QStringList retours;
        // States in the form given by etat(): a single space means that the answer left the
        // invoice's row untouched.
        QStringList etats; // of FA-2024-00001 to 00003
        QStringList recherches; // the invoices searched for
        // When a case leaves this empty the check on the log passes whatever the log holds, as a
        // text always contains the empty text.
        QString journal = {}; // what the log tells
    };
    const QString f1 = QStringLiteral("FA-2024-00001"), f2 = QStringLiteral("FA-2024-00002"), f3 = QStringLiteral("FA-2024-00003");
    // A duplicate stores no answer row: the invoice is searched for and takes DP-7 and status 10
    // from the search, and the accepted item after it is not applied. An item with both an
    // identifier and errors gives two rows, the second with status 2. Two errors on one invoice
    // give one row with the last code, ERR_B, while the log keeps both.
    const Cas cas[] = {
        {"accepted", QJsonArray{Accepte(f1, QStringLiteral("DP-1"))}, true, {QStringLiteral("1/1 DP-1 FA-2024-00001 10 ")},
            {QStringLiteral("DP-1 10"), QStringLiteral(" "), QStringLiteral(" ")}, {}},
        {"duplicate in the middle",
            QJsonArray{Accepte(f1, QStringLiteral("DP-1")), Refuse(f2, QStringLiteral("ERR_FACTURE_DOUBLON")), Accepte(f3, QStringLiteral("DP-1"))}, false,
            {QStringLiteral("1/1 DP-1 FA-2024-00001 10 ")}, {QStringLiteral("DP-1 10"), QStringLiteral("DP-7 10"), QStringLiteral(" ")},
            {QStringLiteral("FA-2024-00002")}},
        {"failed then accepted", QJsonArray{Refuse(f1, QStringLiteral("ERR_DATE_FUTUR")), Accepte(f2, QStringLiteral("DP-2"))}, false,
            {QStringLiteral("1/1  FA-2024-00001 2 \"ERR_DATE_FUTUR\""), QStringLiteral("1/2 DP-2 FA-2024-00002 10 ")},
            {QStringLiteral(" 2"), QStringLiteral("DP-2 10"), QStringLiteral(" ")}, {}},
        {"identifier and errors", QJsonArray{Refuse(f1, QStringLiteral("ERR_CONTACT"), QStringLiteral("DP-3"))}, false,
            {QStringLiteral("1/1 DP-3 FA-2024-00001  "), QStringLiteral("1/2  FA-2024-00001 2 \"ERR_CONTACT\"")},
            {QStringLiteral("DP-3 2"), QStringLiteral(" "), QStringLiteral(" ")}, {},
            QStringLiteral("Numéro facture : FA-2024-00001\r\n\"ERR_CONTACT\"\r\n\"Refusée\"\r\n\"Détail du refus\"\r\n"
                           "\"Vérifiez avec votre client si le numéro de téléphone")},
        {"two errors", QJsonArray{QJsonObject{{QStringLiteral("numFactureTiers"), f1},
                           {QStringLiteral("errors"), QJsonArray{QJsonObject{{QStringLiteral("code"), "ERR_A"}}, QJsonObject{{QStringLiteral("code"), "ERR_B"}}}}}},
            false, {QStringLiteral("1/1  FA-2024-00001 2 \"ERR_B\"")}, {QStringLiteral(" 2"), QStringLiteral(" "), QStringLiteral(" ")}, {},
            QStringLiteral("Numéro facture : FA-2024-00001\r\n\"ERR_A\"\r\n\r\n\r\n\r\nNuméro facture : FA-2024-00001\r\n\"ERR_B\"\r\n")},
        {"empty answer", QJsonArray{}, true, {}, {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}, {}},
    };
    // An amount of 100 at the rate 0.2 makes 120, the two totals written in the request rows
    // below. The stored request thus agrees with its invoice and the send is not stopped as out of
    // date.
    for (const QString& num : {f1, f2, f3})
        operations.Document(num, "FA", QDate(2024, 3, 5), "03", "7060300000", 0.2, 100);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The log is named from the clock, so a minute more gives this case a file of its own and
        // keeps it from reading the previous case's lines.
        moment = moment.addSecs(60);
        // The cases reuse ID 1 with ORDER_ID 1 to 3, so the rows of the previous one, requests and
        // answers, have to go first.
        sql(QStringLiteral("DELETE FROM SAP_DDE_PAIEMENT"));
        sql(QStringLiteral("DELETE FROM SAP_DDE_PAIEMENT_RETOUR"));
        // Drafts, so that the service's status 10 shows on them.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F'"));
        messages.clear();
        // ORDER_ID follows the order of the three invoices, from 1 to 3.
        int ordre = 0;
        for (const QString& num : {f1, f2, f3}) {
            inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
                {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), ++ordre}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                    {QStringLiteral("IDCLIENT"), QStringLiteral("U-1")}, {QStringLiteral("NUMFACTURECLIENT"), num},
                    {QStringLiteral("DATEFACTURE"), QDate(2024, 3, 5)}, {QStringLiteral("DATEDEBUTEMPLOI"), QDate(2024, 3, 5)},
                    {QStringLiteral("DATEFINEMPLOI"), QDate(2024, 3, 5)}, {QStringLiteral("MNTFACTURETTC"), 120.0}, {QStringLiteral("MNTFACTUREHT"), 100.0}});
        }
        ServeurScripte serveur(Routes(QJsonArray{Reponse(200, c.reponse)}));
        TMdDdePaiement& module = Module(serveur);
        module.OuvrirListe();
        module.Transmettre();
        EXPECT_EQ(retours(), c.retours);
        EXPECT_EQ((QStringList{etat(f1), etat(f2), etat(f3)}), c.etats);
        QStringList recherches;
        // The searches are recognised by the end of their path, and the invoice is read from the
        // body, where "numFactureTiers" is an array.
        for (const QJsonObject& d : serveur.demandes())
            if (d.value(QStringLiteral("chemin")).toString().endsWith(QStringLiteral("/rechercher")))
                recherches << QJsonDocument::fromJson(d.value(QStringLiteral("corps")).toString().toUtf8())
                                  .object()
                                  .value(QStringLiteral("numFactureTiers"))
                                  .toArray()
                                  .first()
                                  .toString();
        EXPECT_EQ(recherches, c.recherches);
        // A success is told as information and asks nothing; a failure asks whether to see the
        // errors and must not also announce a success, even when other items were accepted.
        if (c.succes) {
            EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{DemandeEnvoyee});
            EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
        } else {
            EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
            EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QuestionErreurs});
        }
        // Status 10 validates the invoice of the accepted request.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), f1}}).toString(),
            c.etats[0] == QStringLiteral("DP-1 10") ? QStringLiteral("T") : QStringLiteral("F"));
        // The name is rebuilt from the same operation and moment as the program used, so the log
        // is found without searching the folder.
        const QString texte = journal(NomLogOperation(LogEnvoiDemandes, moment));
        EXPECT_TRUE(texte.contains(c.journal)) << texte.toStdString();
    }
}

// A 200 whose body is not the array of items is told and stores nothing; a 400 or 500 with JSON
// keeps the service's errors in the log and offers them, without JSON it shows nothing.
TEST_F(DdePaiementTest, AnAnswerOutsideTheArrayOfItemsStoresNothing)
{
    // The request is created once and serves each case in turn. That works because none of these
    // answers may change its row, which is checked at the end of each pass.
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    {
        // This server is there for the creation alone and stops at the end of the block. The loop
        // starts its own server and builds the module again on it.
        ServeurScripte attente(Routes(QJsonArray{}));
        Module(attente).Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001")});
    }
    struct Cas {
        const char* nom;
        QJsonObject reponse;
        // True when Transmettre must end with EAbort. The cases with status 400 and 500 return
        // normally, even though nothing is stored for them.
        bool abandon;
        QStringList erreurs;
        QStringList questions;
        QString journal;
    };
    // The item of the fifth case that carries DP-1 is valid but must not be stored, so the array
    // has to be checked whole before its first item is written. A body that is not an array gives
    // the unreadable message; an array with an unusable item gives the other one, which is also
    // written to the log.
    const Cas cas[] = {
        {"html", Reponse(200, QStringLiteral("<html>maintenance</html>")), true, {UrssafIllisible}, {}, {}},
        {"object", Reponse(200, QJsonObject{{QStringLiteral("idDemandePaiement"), "DP-9"}}), true, {UrssafIllisible}, {}, {}},
        {"array of a number", Reponse(200, QJsonArray{1}), true, {ReponseDemandeInexploitable}, {}, ReponseDemandeInexploitable},
        {"item without identifier",
            Reponse(200, QJsonArray{QJsonObject{{QStringLiteral("numFactureTiers"), "FA-2024-00001"}, {QStringLiteral("statut"), "10"}}}), true,
            {ReponseDemandeInexploitable}, {}, ReponseDemandeInexploitable},
        {"accepted item then one without identifier",
            Reponse(200, QJsonArray{Accepte(QStringLiteral("FA-2024-00001"), QStringLiteral("DP-1")), QJsonObject{{QStringLiteral("statut"), "10"}}}),
            true, {ReponseDemandeInexploitable}, {}, ReponseDemandeInexploitable},
        {"400 with errors", Reponse(400, QJsonObject{{QStringLiteral("code"), "ERR_FORMAT"}}), false, {}, {QuestionErreurs},
            QStringLiteral("{\"code\":\"ERR_FORMAT\"}\r\n")},
        {"500 without JSON", Reponse(500, QStringLiteral("panne")), false, {}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        moment = moment.addSecs(60);
        messages.clear();
        ServeurScripte serveur(Routes(QJsonArray{c.reponse}));
        TMdDdePaiement& module = Module(serveur);
        module.OuvrirListe();
        // Both branches are followed by the same checks, so an abort must leave the tables as a
        // normal return does.
        if (c.abandon)
            EXPECT_THROW(module.Transmettre(), EAbort);
        else
            module.Transmettre();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), c.questions);
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        EXPECT_EQ(retours(), QStringList());
        // The single space means the row exists and is still unsent, so the next case can send it
        // again.
        EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")), QStringLiteral(" "));
        EXPECT_TRUE(journal(NomLogOperation(LogEnvoiDemandes, moment)).contains(c.journal));
    }
}

// The batch sends one body per request. An error tied to one request is logged and the next is
// sent; a 429 concerns the service as a whole, so it ends the run at the first request.
TEST_F(DdePaiementTest, TheBatchLogsATechnicalErrorAndGoesOnButStopsWhenTheServiceIsOverloaded)
{
    // Three requests of one invoice each.
    for (int i = 1; i <= 3; ++i) {
        const QString num = QStringLiteral("FA-2024-0000%1").arg(i);
        facture(num, QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 6)});
        ServeurScripte attente(Routes(QJsonArray{}));
        // Creer is called once per invoice to get three separate requests; called with the three
        // numbers, it would make a single one.
        Module(attente).Creer(QStringLiteral("CL00001"), {num});
    }
    struct Cas {
        const char* nom;
        QJsonArray reponses;
        // Bodies the service must have received: 3 when the run continues after the 400, 1 when it
        // stops at the 429 with two requests still waiting.
        int envois;
        QStringList erreurs;
        QStringList journal; // lines the log holds
        // State of the last invoice, which shows how far the run went: "DP-3 10" when the batch
        // reached it, a single space when it did not.
        QString etat3;
    };
    const QString m429 = QStringLiteral("Le service API Urssaf indique une erreur : 429 - trop de connexions, veuillez réessayer ultérieurement");
    // The replies are given in the order of the sends, so the 400 falls on FA-2024-00001 and the
    // two accepted items answer the second and third requests.
    const Cas cas[] = {
        {"400 then accepted",
            QJsonArray{Reponse(400, QJsonObject{{QStringLiteral("erreur"), "x"}}), Reponse(200, QJsonArray{Accepte(QStringLiteral("FA-2024-00002"), QStringLiteral("DP-2"))}),
                Reponse(200, QJsonArray{Accepte(QStringLiteral("FA-2024-00003"), QStringLiteral("DP-3"))})},
            3, {},
            {QStringLiteral("Erreur technique de la demande de paiement pour la facture N° FA-2024-00001 est en erreur, Statut retour Urssaf : 400"),
                QStringLiteral("Demande de paiement pour la facture N° FA-2024-00002 a été envoyée avec succès"),
                QStringLiteral("Demande de paiement pour la facture N° FA-2024-00003 a été envoyée avec succès")},
            QStringLiteral("DP-3 10")},
        {"429", QJsonArray{Reponse(429, QJsonObject{})}, 1, {m429}, {}, QStringLiteral(" ")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        moment = moment.addSecs(60);
        // The first case leaves two requests with an identifier. Clearing it and the status makes
        // the three unsent again for the next case.
        sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET IDDEMANDEPAIEMENT = NULL, STATUTDEMANDE = NULL"));
        messages.clear();
        ServeurScripte serveur(Routes(c.reponses));
        TMdDdePaiement& module = Module(serveur);
        QString fichier;
        // TransmettreTout returns the path of its log. When it aborts nothing is returned, fichier
        // stays empty and the newest log of the folder is read instead.
        if (c.erreurs.isEmpty())
            fichier = module.TransmettreTout();
        else
            EXPECT_THROW(module.TransmettreTout(), EAbort);
        EXPECT_EQ(envois(serveur).size(), c.envois);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        const QString texte = fichier.isEmpty() ? dernierJournal() : journal(fichier);
        // The title is expected in both cases, so the log must have been started before the 429
        // ended the run.
        EXPECT_TRUE(texte.contains(TitreDemandesPaiement));
        for (const QString& ligne : c.journal)
            EXPECT_TRUE(texte.contains(ligne + QStringLiteral("\r\n"))) << ligne.toStdString();
        EXPECT_EQ(etat(QStringLiteral("FA-2024-00003")), c.etat3);
        // One log for the whole batch, holding no request body.
        EXPECT_FALSE(texte.contains(QStringLiteral("idTiersFacturation")));
    }
}

// Both ways of sending, the batch and the list's own, must be refused while a process of the main
// program's name is running. Creating a request is not part of that rule and is done before the
// process starts.
TEST_F(DdePaiementTest, NothingIsSentWhileTheMainProgramRuns)
{
    facture(QStringLiteral("FA-2024-00001"), QDate(2024, 3, 10), {{"hr", 2, 40, 40}}, {QDate(2024, 3, 4)});
    ServeurScripte serveur(Routes(QJsonArray{Reponse(200, QJsonArray{})}));
    TMdDdePaiement& module = Module(serveur);
    module.Creer(QStringLiteral("CL00001"), {QStringLiteral("FA-2024-00001")});
    QTemporaryDir dossier;
    // A copy of a harmless command under the main program's name stands for it, so the test shows
    // that the running program is recognised by its name.
    const QString programme = dossier.filePath(ProgrammePrincipal());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programme));
    QProcess principal;
    principal.start(programme, {QStringLiteral("infinity")});
    // -1 waits without a time limit. The process must be running before the first send is tried,
    // otherwise the refusal would depend on timing.
    ASSERT_TRUE(principal.waitForStarted(-1));
    EXPECT_THROW(module.TransmettreTout(), EAbort);
    module.OuvrirListe();
    EXPECT_THROW(module.Transmettre(), EAbort);
    // The process would sleep for ever, so it is killed and waited for before the QProcess and the
    // temporary folder that holds its executable are destroyed.
    principal.kill();
    principal.waitForFinished();
    // One message for each of the two refused sends.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(2, ProgrammePrincipalOuvert));
    // The list of requests is empty, so the refusal comes before the token is even asked for.
    EXPECT_TRUE(serveur.demandes().isEmpty());
    // Installed, the add-on watches the main program's own executable.
    OuvrirRegistre()->remove(QStringLiteral("Installation/ProgrammePrincipal"));
    // The setting has just been removed, so this is the name used when the settings give none.
    EXPECT_EQ(ProgrammePrincipal(), QStringLiteral("Brenvo_Gestion_TVA"));
}

} // namespace
