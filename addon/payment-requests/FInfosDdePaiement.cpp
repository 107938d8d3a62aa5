/*
 * Lists the requests that carry a service identifier over a period, and updates them from the
 * service on demand. Lister reads the database alone: it fills the grid through the model and
 * rebuilds Identifiants, the distinct identifiers of the listed rows. ActRechercherExecute obtains
 * a token, searches by invoice number if one is typed and otherwise by period with Identifiants,
 * then lists again to show the result. The period search therefore depends on a Lister made just
 * before with the same dates.
 */
#include "FInfosDdePaiement.h"

#include "ChampDate.h"
#include "DataSetModel.h"
#include "DbError.h"
#include "FAttenteValidation.h"
#include "Field.h"
#include "Grille.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "OutilsRequetes.h"
#include "RechercheDemandes.h"
#include "SecretChamp.h"
#include "UClassesComplement.h"
#include "UComponents.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The left join keeps a request whose client row is not found, with an empty name. Null and blank
// identifiers are both excluded, and both ends of the period are included. ID and ORDER_ID settle
// the order of rows with equal date and invoice number.
const QString SqlInfosDdePaiement = QStringLiteral(
    "SELECT D.NUMFACTURECLIENT, D.CLI_CODE, C.CLI_RAISOC, D.DATEFACTURE, D.DATE_ENVOI_DEMANDE, D.IDDEMANDEPAIEMENT, "
    "D.LIBSTATUTDEMANDE, D.CODEREJET, D.LIBELLEREJET, D.MNTVIREMENT, D.DATEVIREMENT, D.DATEMISEAJOUR "
    "FROM SAP_DDE_PAIEMENT D LEFT JOIN CLIENT C ON C.CLI_CODE = D.CLI_CODE "
    "WHERE TRIM(COALESCE(D.IDDEMANDEPAIEMENT, '')) <> '' AND D.DATEFACTURE BETWEEN :DEBUT AND :FIN "
    "ORDER BY D.DATEFACTURE, D.NUMFACTURECLIENT, D.ID, D.ORDER_ID");

// Champ must be a column of the query above. Titre holds UTF-8 text, and Largeur is a width before
// scaling to the screen.
struct TColonne {
    const char* Champ;
    const char* Titre;
    int Largeur;
};
// The headings of two words or more take two lines, so that ten columns stand side by side on a
// small screen.
const TColonne Colonnes[] = {
    {"NUMFACTURECLIENT", "N°\nfacture", 110},
    {"CLI_RAISOC", "Client", 160},
    {"DATEFACTURE", "Date\nfacture", 85},
    {"DATE_ENVOI_DEMANDE", "Date\nd'envoi", 85},
    {"LIBSTATUTDEMANDE", "Statut", 150},
    {"CODEREJET", "Code\nrejet", 80},
    {"LIBELLEREJET", "Motif\ndu rejet", 180},
    {"MNTVIREMENT", "Montant\nviré", 90},
    {"DATEVIREMENT", "Date du\nvirement", 95},
    {"DATEMISEAJOUR", "Mise\nà jour", 85},
};

// Created without a parent: the form's layouts give the field its owner when the page is
// assembled.
TChampDate* NouvelleDate(const char* Nom, const QString& Bulle)
{
    auto* champ = new TChampDate;
    champ->setObjectName(QString::fromLatin1(Nom));
    champ->setToolTip(Bulle);
    return champ;
}

} // namespace

TFrmInfosDdePaiement::TFrmInfosDdePaiement(QWidget* parent)
    : TCadreComplement(QSize(1000, 560), parent)
    , EdDateDebut(NouvelleDate("EdDateDebut", QStringLiteral("Saisir la date de début de la période")))
    , EdDateFin(NouvelleDate("EdDateFin", QStringLiteral("Saisir la date de fin de la période")))
    , EdNumFacture(new QLineEdit)
    , DbgDemandes(new QTableView)
    , ActRechercher(AjouterAction(QStringLiteral("Rechercher"), QStringLiteral("RECHERCHER"), QStringLiteral("icone-valider-black"), {}, true))
    , QrInfosDdePaiement(this)
    , modele_(new DataSetModel(&QrInfosDdePaiement, this))
{
    setObjectName(QStringLiteral("FrmInfosDdePaiement"));
    lblTitle->setText(QStringLiteral("Suivi des demandes de paiement"));
    AjouterActionsGestion(false, true);
    QrInfosDdePaiement.setObjectName(QStringLiteral("QrInfosDdePaiement"));
    UInitFDQuery(QrInfosDdePaiement, Complement::MdBaseFactDev->VaDovuzADO);
    QrInfosDdePaiement.SetSQL(SqlInfosDdePaiement);

    EdNumFacture->setObjectName(QStringLiteral("EdNumFacture"));
    EdNumFacture->setMaxLength(15);
    EdNumFacture->setToolTip(QStringLiteral("Saisir le numéro de la facture pour ne rechercher que sa demande de paiement"));
    // The default period runs from 1 January to today: opened on 14 May, the form shows 01/01 to
    // 14/05 of that year.
    const QDate aujourdhui = Aujourdhui();
    EdDateDebut->setText(QDate(aujourdhui.year(), 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    EdDateFin->setText(aujourdhui.toString(QStringLiteral("dd/MM/yyyy")));

    QStringList champs;
    QStringList titres;
    for (const TColonne& c : Colonnes) {
        champs << QString::fromLatin1(c.Champ);
        titres << QString::fromUtf8(c.Titre);
    }
    modele_->SetColumns(champs, titres);
    DbgDemandes->setObjectName(QStringLiteral("DbgDemandes"));
    DbgDemandes->setModel(modele_);
    DbgDemandes->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgDemandes->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgDemandes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgDemandes->verticalHeader()->hide();
    // Widths follow the order of Colonnes, like the model's fields. The scaled value is truncated:
    // 85 at a ratio of 1.5 gives 127.
    QList<int> largeurs;
    for (const TColonne& c : Colonnes)
        largeurs << int(c.Largeur * RatioLEcran);
    auto* colonnes = new TAjustementColonnes(*DbgDemandes);
    colonnes->Suivre(modele_);
    colonnes->Dimensionner(largeurs);

    auto* page = new QWidget;
    auto* criteres = new QFormLayout;
    criteres->addRow(new TLabel(QStringLiteral("Date de début")), EdDateDebut);
    criteres->addRow(new TLabel(QStringLiteral("Date de fin")), EdDateFin);
    criteres->addRow(new TLabel(QStringLiteral("N° facture")), EdNumFacture);
    auto* disposition = new QVBoxLayout(page);
    disposition->addLayout(criteres);
    disposition->addWidget(DbgDemandes, 1);
    RemplirContenu(page);

    // Leaving a date field or pressing Enter in it refreshes the list from the database, without
    // calling the service.
    for (TChampDate* champ : {EdDateDebut, EdDateFin})
        connect(champ, &QLineEdit::editingFinished, this, [this] { Lister(); });
    connect(ActRechercher, &QAction::triggered, this, [this] { ActRechercherExecute(); });
    Lister();
}

// Clears the global only if it still designates this form, so a newer instance keeps its pointer.
TFrmInfosDdePaiement::~TFrmInfosDdePaiement()
{
    if (FrmInfosDdePaiement == this)
        FrmInfosDdePaiement = nullptr;
}

// Accepts any content of the date fields, unlike PeriodeValide, because it also runs at opening
// and while the user is still typing the period.
void TFrmInfosDdePaiement::Lister()
{
    const QDate debut = EdDateDebut->Date();
    const QDate fin = EdDateFin->Date();
    // A date that is not valid leaves its side open: with no start date and an end of 14/05, the
    // list takes everything from 1900 up to that day.
    donnees::Rouvrir(QrInfosDdePaiement,
        {{"DEBUT", debut.isValid() ? debut : QDate(1900, 1, 1)}, {"FIN", fin.isValid() ? fin : QDate(9999, 12, 31)}});
    Identifiants.Vider();
    QStringList vus;
    for (QrInfosDdePaiement.First(); !QrInfosDdePaiement.Eof(); QrInfosDdePaiement.Next()) {
        const QString identifiant = QrInfosDdePaiement.FieldByName(QStringLiteral("IDDEMANDEPAIEMENT")).AsString().trimmed();
        // Rows of several invoices can share one request identifier, and it must be searched once:
        // rows A, A, B leave A and B.
        if (vus.contains(identifiant))
            continue;
        vus << identifiant;
        Identifiants.Ajouter(identifiant);
    }
    // The loop has left the cursor past the last row, so it is put back on the first for the grid.
    QrInfosDdePaiement.First();
}

// Checked before a period search, which needs two real dates. The first field at fault stops the
// check. Equal dates pass, so a single day is a valid period.
bool TFrmInfosDdePaiement::PeriodeValide()
{
    for (TChampDate* champ : {EdDateDebut, EdDateFin}) {
        if (champ->text().trimmed().isEmpty()) {
            MessageDlgErreur(QStringLiteral("Vous devez saisir la période de recherche de vos demandes de paiement"));
            champ->setFocus();
            return false;
        }
        if (!champ->Controler())
            return false;
    }
    if (EdDateDebut->Date() > EdDateFin->Date()) {
        MessageDlgErreur(QStringLiteral("La date de début de la période doit être antérieure à sa date de fin"));
        EdDateDebut->setFocus();
        return false;
    }
    return true;
}

// Returns an empty string on failure, once the user has been told. The stored identifiers are read
// again at each call, so a change made since the last search counts.
QString TFrmInfosDdePaiement::Jeton()
{
    TQuery& servPers = Complement::MdBaseFactDev->QrServPers;
    donnees::Rouvrir(servPers);
    const QString jeton = accestoken(
        ServiceUrssaf(), servPers.FieldByName(QStringLiteral("CLIENT_ID")).AsString(), SecretClair(servPers.FieldByName(QStringLiteral("CLIENT_SECRET"))));
    // accestoken reports a failure through its result, as a text beginning with "Erreur", so this
    // prefix is what tells a message from a token.
    if (jeton.startsWith(QLatin1String("Erreur"))) {
        MessageDlgErreur(jeton);
        return QString();
    }
    return jeton;
}

// A typed invoice number takes precedence: the period is then neither checked nor used for the
// search.
void TFrmInfosDdePaiement::ActRechercherExecute()
{
    if (RefusProgrammePrincipal())
        return;
    const QString facture = EdNumFacture->text().trimmed();
    if (facture.isEmpty()) {
        if (!PeriodeValide())
            return;
        // Rebuilds Identifiants for the dates just checked, since the action can be triggered
        // without a date field having lost the focus.
        Lister();
        if (!Identifiants.ResteARechercher()) {
            MessageDlgErreur(QStringLiteral("Aucune demande de paiement transmise à l'Urssaf sur la période sélectionnée"));
            return;
        }
    }
    try {
        // Scoped to the try block so that the window disappears on each way out: normal end,
        // missing token or EAbort.
        TFrmAttenteChargement attente;
        attente.Afficher(QStringLiteral("Obtention des informations de votre demande de paiement..."));
        const QString jeton = Jeton();
        if (jeton.isEmpty())
            return;
        TRechercheDemandes recherche(*Complement::MdBaseFactDev);
        if (facture.isEmpty())
            recherche.RechercherPeriode(jeton, EdDateDebut->Date(), EdDateFin->Date(), Identifiants);
        else
            recherche.ObtenirDdePaiementNumFact(jeton, facture);
    } catch (const EAbort&) {
        // Told already, the wait window gone with the block; the list shows what was written
        // before the stop.
    }
    // Still limited to the period on screen: an invoice searched by number appears only if its
    // date falls within it.
    Lister();
}
