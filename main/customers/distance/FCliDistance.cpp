/*
 * Loads the addresses to process into memory, asks the mapping service about them one after the
 * other, keeps the shortest route and updates the customer's row. The start button runs Executer,
 * which calls CalculerTrajetClient for each address, which calls Ecrire when a route was found.
 * Everything runs on the window's thread: the cancel click is received while Executer processes
 * events between customers, and reaches it through a flag. A failure on one customer is logged and
 * the run goes on, whereas an unreachable service ends it.
 */
#include "FCliDistance.h"

#include "AppSettings.h"
#include "BoutonVerre.h"
#include "DeclarationModule.h"
#include "Horloge.h"
#include "QrSigma.h"
#include "TexteErreur.h"
#include "UPaiCom1Fiche.h"
#include "CarteTrajet.h"
#include "ClientCartographie.h"
#include "FMemoImport.h"
#include "FbClient.h"
#include "FormatNombre.h"
#include "HtmlLabel.h"
#include "JournalExport.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "StatutsTrajet.h"
#include "TailleEcran.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

using donnees::Champ;

namespace {

const QString Operation = QStringLiteral(" DU TRAITEMENT DE CALCUL DES TRAJETS CLIENT ");
const QString HorsLigne = QStringLiteral("Affichage de la carte impossible, vous n'êtes pas connecté à Internet");
// The most requests made for one address while the service answers that its quota is exceeded.
constexpr int Tentatives = 10;

QString Joindre(const QString& Adresse, const QString& CodePostal, const QString& Ville)
{
    return Adresse + QLatin1Char(' ') + CodePostal + QLatin1Char(' ') + Ville;
}

// Blank or unreadable text counts as 0. The decimal separator must be a dot whatever the system's
// language: "48.85" is read, "48,85" gives 0.
double Nombre(const QString& Texte)
{
    bool lu = false;
    const double valeur = Texte.trimmed().toDouble(&lu);
    return lu ? valeur : 0;
}

QLabel* Valeur(QWidget* Parent, const char* Nom)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Nom));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// A copy of the row's texts, so that the query can be closed before the first request.
struct TFrmCliDistance::TAdresse {
    QString Code;
    QString Rue;
    QString CodePostal;
    QString Ville;
};

TFrmCliDistance::TFrmCliDistance(QWidget* Owner, const QString& CodeClient)
    : QDialog(Owner)
    , CodeClient(CodeClient)
{
    setObjectName(QStringLiteral("FrmCliDistance"));
    setWindowTitle(QStringLiteral("Générer les temps de trajet et distance pour chacun de vos clients"));
    // The window deletes itself when closed, so it must be created with new and not kept by the
    // caller afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    LblRegle = new HtmlLabel(this);
    LblRegle->setObjectName(QStringLiteral("LblRegle"));
    LblRegle->SetHtml(QStringLiteral("Trajet calculé sur la base <B> de la distance la plus courte</B>"));
    LblRegle->setAlignment(Qt::AlignCenter);
    LblClient = Valeur(this, "LblClient");
    LblDepart = Valeur(this, "LblDepart");
    LblArrivee = Valeur(this, "LblArrivee");
    LblDistance = Valeur(this, "LblDistance");
    LblTemps = Valeur(this, "LblTemps");
    LblStatut = Valeur(this, "LblStatut");
    LblStatut->setWordWrap(true);
    Carte = new TCarteTrajet(this);
    BtnLancer = BoutonVerre(this, QStringLiteral("BtnLancer"), QStringLiteral("Lancer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    auto* fiche = new QGridLayout;
    const std::pair<const char*, QLabel*> lignes[] = {{"Client", LblClient}, {"Adresse de départ", LblDepart}, {"Adresse d'arrivée", LblArrivee},
        {"Distance (kms)", LblDistance}, {"Temps de trajet", LblTemps}, {"Statut", LblStatut}};
    for (int i = 0; i < int(std::size(lignes)); ++i) {
        fiche->addWidget(new QLabel(QString::fromUtf8(lignes[i].first), this), i, 0);
        fiche->addWidget(lignes[i].second, i, 1);
    }
    fiche->setColumnStretch(1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnLancer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblRegle);
    page->addLayout(fiche);
    page->addWidget(Carte, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {720, 560});

    connect(BtnLancer, &QPushButton::clicked, this, &TFrmCliDistance::BtnLancerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmCliDistance::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
    FrmCliDistance = this;
}

TFrmCliDistance::~TFrmCliDistance()
{
    // A window opened later may have taken over the global pointer, which must then stay as it is.
    if (FrmCliDistance == this)
        FrmCliDistance = nullptr;
}

void TFrmCliDistance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // There is nothing to cancel until Executer has read the addresses.
    BtnAnnuler->setEnabled(false);
}

void TFrmCliDistance::Noter(const QString& Ligne)
{
    EcrireLigneFichier(Journal, Ligne);
}

void TFrmCliDistance::BtnLancerClick()
{
    // A cancel from an earlier run in the same window would otherwise stop this one at its first
    // customer.
    Abandon = false;
    // Executer processes events while it works: a second click on this button would start a run
    // inside the current one.
    BtnLancer->setEnabled(false);
    BtnFermer->setEnabled(false);
    try {
        Executer(*CreerClientCartographie());
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e);
    }
    // Executer returns with this button still enabled after a cancel or a lost connection, and an
    // exception can do the same, so it is reset here for every outcome.
    BtnAnnuler->setEnabled(false);
    BtnLancer->setEnabled(true);
    BtnFermer->setEnabled(true);
}

void TFrmCliDistance::BtnAnnulerClick()
{
    MessageDlgInfo(QStringLiteral("Votre traitement sera abandonné après ce calcul"));
    // Read at the top of the loop in Executer, before the next customer; a request already under
    // way is not interrupted.
    Abandon = true;
}

void TFrmCliDistance::Executer(TClientCartographie& Service)
{
    // The folder has to exist before the first log line is written.
    QDir().mkpath(DossierDonnees());
    Journal = NomLogOperation(QStringLiteral("calcul_distances"), Maintenant());
    const auto encadrer = [this](const QString& Titre) {
        Noter(TiretsJournal);
        Noter(DateHeureJournal() + Titre);
        Noter(TiretsJournal);
    };
    encadrer(QStringLiteral(" DEBUT") + Operation);

    TSQuery& entreprise = MdBaseFactDev->QrEntreprise;
    donnees::Rouvrir(entreprise);
    AdresseDepart
        = Joindre(Champ(entreprise, "ENT_ADR1").AsString(), Champ(entreprise, "ENT_CP").AsString(), Champ(entreprise, "ENT_VILLE").AsString());
    // The point takes the longitude as x and the latitude as y, the order used for routes and
    // places too.
    Carte->Centrer(QPointF(Nombre(Champ(entreprise, "LONGITUDE").AsString()), Nombre(Champ(entreprise, "LATITUDE").AsString())));

    // Read whole before the first write: each row's transaction is then the only one open.
    std::vector<TAdresse> adresses;
    {
        TSQuery lignes;
        DeclarerLecture(lignes, QStringLiteral("TblCliAdr"),
            QStringLiteral("SELECT CLI_CODE, CLI_ADR1, CLI_CP, CLI_VILLE FROM CLI_ADR")
                + (CodeClient == QStringLiteral("*") ? QString() : QStringLiteral(" WHERE CLI_CODE = :CLI_CODE"))
                + QStringLiteral(" ORDER BY CLI_CODE"));
        // This test must agree with the one that built the statement: with "*" there is no WHERE
        // clause and therefore no parameter to give.
        if (CodeClient == QStringLiteral("*"))
            donnees::Rouvrir(lignes);
        else
            donnees::Rouvrir(lignes, {{"CLI_CODE", CodeClient}});
        for (lignes.First(); !lignes.Eof(); lignes.Next())
            adresses.push_back({Champ(lignes, "CLI_CODE").AsString(), Champ(lignes, "CLI_ADR1").AsString(), Champ(lignes, "CLI_CP").AsString(),
                Champ(lignes, "CLI_VILLE").AsString()});
    }
    // Enabled only now because the loop below is the one place that looks at the flag.
    BtnAnnuler->setEnabled(true);

    for (const TAdresse& adresse : adresses) {
        // "Annuler" is clicked between two requests.
        QCoreApplication::processEvents();
        if (Abandon) {
            MessageDlgInfo(QStringLiteral("Traitement abandonné"));
            encadrer(QStringLiteral(" FIN") + Operation + QStringLiteral("- TRAITEMENT ABANDONNE"));
            return;
        }
        try {
            // Only a quota answer comes back as Rejouer and is asked again. After the tenth such
            // answer the loop moves on to the next customer, leaving this row as it was.
            for (int tentative = 1; tentative <= Tentatives; ++tentative)
                if (CalculerTrajetClient(Service, adresse) == TFin::Calcule)
                    break;
        } catch (const EServiceInjoignable&) {
            // One box for the run: without a connection the next customers would fail alike.
            LblDistance->clear();
            LblTemps->clear();
            LblStatut->setText(HorsLigne);
            MessageDlgErreur(HorsLigne);
            Noter(DateHeureJournal() + QLatin1Char(' ') + QStringLiteral("Client : ") + adresse.Code + QStringLiteral(" Statut : ") + HorsLigne);
            encadrer(QStringLiteral(" FIN") + Operation);
            return;
        }
    }
    encadrer(QStringLiteral(" FIN") + Operation);
    BtnAnnuler->setEnabled(false);
    if (MessageDlgInfoAsk(
            QStringLiteral("Traitement Terminé"), QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement de calcul"))) {
        FrmMemoImport = new TFrmMemoImport(this, Journal, QStringLiteral("Résultat du traitement de calcul"));
        FrmMemoImport->exec();
    }
}

// Calcule means that the customer is settled, not that it succeeded: a refused address, an answer
// without a route and a failed write return it too. EServiceInjoignable is not caught here, so it
// reaches Executer and ends the run.
TFrmCliDistance::TFin TFrmCliDistance::CalculerTrajetClient(TClientCartographie& Service, const TAdresse& Adresse)
{
    LblClient->setText(Adresse.Code);
    LblDepart->setText(AdresseDepart);
    const QString arrivee = Joindre(Adresse.Rue, Adresse.CodePostal, Adresse.Ville);
    // Completed as the answer is examined; each way out logs it with its own ending.
    QString ligne = QStringLiteral("Client : ") + Adresse.Code + QStringLiteral(" Adresse : ") + arrivee;
    LblArrivee->setText(arrivee);
    for (QLabel* l : {LblDistance, LblTemps, LblStatut})
        l->setText(QStringLiteral("Calcul..."));
    // Painted at once, because the event loop does not run again before the request below returns.
    repaint();
    // Taken before the request, so the log shows when the customer was started, not when the
    // answer came.
    const QString horodatage = DateHeureJournal() + QLatin1Char(' ');

    const std::optional<TReponseItineraires> reponse = Service.Itineraires(AdresseDepart, arrivee);
    // Without an answer the customer is logged with no routes and not asked again; its row is left
    // alone.
    if (!reponse) {
        Noter(horodatage + ligne + QStringLiteral(" Statut : Erreur Google Maps Nombre d'itinéraires : 0 "));
        return TFin::Calcule;
    }
    const QString texte = TexteStatutTrajet(reponse->Statut);
    const bool quota = reponse->Statut == QStringLiteral("OVER_QUERY_LIMIT");
    ligne += QStringLiteral(" Statut : ") + texte + QStringLiteral(" Nombre d'itinéraires : ") + QString::number(reponse->Itineraires.size());
    if (reponse->Statut != QStringLiteral("OK")) {
        LblStatut->setText(texte);
        Noter(horodatage + ligne + QStringLiteral(" Statut : ") + texte);
        if (!quota)
            return TFin::Calcule;
        // A pause before Executer repeats the request; ten quota answers in a row add up to about
        // 1.1 seconds of waiting.
        AttendreMs(110);
        return TFin::Rejouer;
    }

    // The shortest route; a route of 0 m is no route, and at equal distances the first stays.
    double distance = 0;
    QString temps;
    const TItineraire* retenu = nullptr;
    for (const TItineraire& itineraire : reponse->Itineraires) {
        if (itineraire.Troncons.isEmpty())
            continue;
        // The request names only a start and an end, so the first leg is taken as the whole trip.
        // Metres become kilometres.
        const double kms = itineraire.Troncons.front().DistanceMetres / 1000;
        if (kms <= 0)
            continue;
        // A distance of 0 means that no route is kept yet. With routes of 12, 9 and 9 km, the 12
        // is taken first, the first 9 replaces it and the second 9 is not shorter, so it is passed
        // over.
        if (distance <= 0 || kms < distance) {
            distance = kms;
            temps = itineraire.Troncons.front().DureeTexte;
            // Points into the answer, which must stay alive until the route has been drawn.
            retenu = &itineraire;
        }
    }
    const QString texteDistance = FormatFloat(QString(), distance);
    LblDistance->setText(texteDistance);
    LblTemps->setText(temps);
    LblStatut->setText(texte);
    // When no route qualifies, the map and the database row stay unchanged, but the customer is
    // still logged below.
    if (retenu != nullptr) {
        Carte->Tracer(retenu->Trace);
        // The place is looked up before Ecrire is entered, so no transaction is open during that
        // request, and if it throws, nothing has been written for this customer.
        if (const QString echec = Ecrire(Adresse.Code, distance, temps, Service.Geocoder(arrivee)); !echec.isEmpty()) {
            LblStatut->setText(echec);
            Noter(horodatage + ligne + QStringLiteral(" Statut : ") + echec);
            return TFin::Calcule;
        }
    }
    repaint();
    Noter(horodatage + ligne + QStringLiteral(" Distance retenue : ") + texteDistance + QStringLiteral(" Temps de trajet : ") + temps);
    return TFin::Calcule;
}

QString TFrmCliDistance::Ecrire(const QString& Code, double Distance, const QString& Temps, const QList<QPointF>& Lieux)
{
    // Coordinates the service does not know leave those of the row (the postcode's) as they are.
    QString sql = QStringLiteral("UPDATE CLI_ADR SET CLI_KMS = :KMS, CLI_TEMPS_TRAJET = :TEMPS");
    // The names must match the parameters of the statement, including CLI_CODE, which is only
    // added to it at execution. The travel time is cut to 40 characters.
    std::vector<std::pair<QString, QVariant>> valeurs{
        {QStringLiteral("KMS"), Distance}, {QStringLiteral("TEMPS"), Temps.left(40)}, {QStringLiteral("CLI_CODE"), Code}};
    if (!Lieux.isEmpty()) {
        sql += QStringLiteral(", CLI_LAT = :LAT, CLI_LONG = :LNG");
        // Formatted with a dot and six decimals in any language: 48.85 becomes "48.850000". As
        // elsewhere, y is the latitude.
        valeurs.push_back({QStringLiteral("LAT"), QString::number(Lieux.front().y(), 'f', 6)});
        valeurs.push_back({QStringLiteral("LNG"), QString::number(Lieux.front().x(), 'f', 6)});
    }
    try {
        // An exception from the statement skips Commit. Database errors are turned into the
        // returned text so that the run can continue; other exceptions climb to BtnLancerClick and
        // end it.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        MdBaseFactDev->VaDovuzADO.ExecSQL(sql + QStringLiteral(" WHERE CLI_CODE = :CLI_CODE"), valeurs);
        transaction.Commit();
        return {};
    } catch (const fb::Error& e) {
        // A row locked by someone else gets its own message instead of the database's error text.
        return e.isLockConflict() ? TexteVerrouAutrePoste : TexteErreur(e);
    }
}
