/*
 * Lets the user say which column of a customer workbook holds which field, then runs the import.
 * One table, ChampsColonnes, drives both the building of the number boxes and their reading back,
 * the object name being the link between a field and its box. The workbook is read when the window
 * is first shown and kept in feuille_, which feeds the preview and later the import. A click on
 * the import button collects the numbers, has them checked, runs the import behind a waiting
 * window and offers the log.
 */
#include "FImpData_2.h"

#include "ApercuClasseur.h"
#include "BoutonVerre.h"
#include "FAttenteImport.h"
#include "FMemoImport.h"
#include "MClient.h"
#include "MImpData.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace {

// Ties one number box to the member it fills. Valeur points into the TColonnesClients given to
// ChampsColonnes, so an entry must not be used once that object is gone.
struct TChampColonne {
    QString Groupe;
    QString Libelle; // empty: on the line of the field before it (the first name beside the name)
    QString Nom;
    int* Valeur;
};

// Every column field of the window, in the order of its groups.
std::vector<TChampColonne> ChampsColonnes(TColonnesClients& C)
{
    // Fields of one group must stay next to each other: the constructor opens a new box each time
    // Groupe changes, so a field placed apart would create a second box with the same title. Each
    // Nom must be unique, since the boxes are found by it.
    const QString general = QStringLiteral("INFOS CLIENT GENERALES");
    std::vector<TChampColonne> champs = {
        {general, QStringLiteral("1ière ligne du fichier"), QStringLiteral("SpPremiereLigne"), &C.PremiereLigne},
        {general, QStringLiteral("Code Client *"), QStringLiteral("SpCode"), &C.Code},
        {general, QStringLiteral("Civilité"), QStringLiteral("SpCivilite"), &C.Civilite},
        {general, QStringLiteral("Catégorie juridique"), QStringLiteral("SpCatJur"), &C.CategorieJuridique},
        {general, QStringLiteral("SIRET"), QStringLiteral("SpSiret"), &C.Siret},
        {general, QStringLiteral("N° TVA Intra."), QStringLiteral("SpTvaIntra"), &C.TvaIntra},
        {general, QStringLiteral("Raison Sociale *"), QStringLiteral("SpRaisonSociale"), &C.RaisonSociale},
        {general, QStringLiteral("Nom / Prénom"), QStringLiteral("SpNom"), &C.Nom},
        {general, QString(), QStringLiteral("SpPrenom"), &C.Prenom},
        {general, QStringLiteral("Activité"), QStringLiteral("SpActivite"), &C.Activite},
        {general, QStringLiteral("Site Internet"), QStringLiteral("SpSiteWeb"), &C.SiteWeb},
        {general, QStringLiteral("Téléphone fixe"), QStringLiteral("SpTel"), &C.Telephone},
        {general, QStringLiteral("Fax"), QStringLiteral("SpFax"), &C.Fax},
        {general, QStringLiteral("Portable"), QStringLiteral("SpPortable"), &C.Portable},
        {general, QStringLiteral("Prospect"), QStringLiteral("SpProspect"), &C.Prospect},
    };
    // Both addresses share this list and differ by the suffix: SpCP becomes SpCPFact for invoicing
    // and SpCPLiv for delivery. A is taken by reference so that the stored pointers reach the
    // caller's structure and not a copy.
    const auto adresse = [&champs](const QString& Groupe, const QString& Suffixe, TColonnesAdresse& A) {
        champs.push_back({Groupe, QStringLiteral("Adresse Ligne 1*"), QStringLiteral("SpAdr1") + Suffixe, &A.Ligne1});
        champs.push_back({Groupe, QStringLiteral("Adresse Ligne 2"), QStringLiteral("SpAdr2") + Suffixe, &A.Ligne2});
        champs.push_back({Groupe, QStringLiteral("Lieu dit"), QStringLiteral("SpLieuDit") + Suffixe, &A.LieuDit});
        champs.push_back({Groupe, QStringLiteral("Boite postale"), QStringLiteral("SpBP") + Suffixe, &A.BoitePostale});
        champs.push_back({Groupe, QStringLiteral("Code Postal  *"), QStringLiteral("SpCP") + Suffixe, &A.CodePostal});
        champs.push_back({Groupe, QStringLiteral("Ville"), QStringLiteral("SpVille") + Suffixe, &A.Ville});
        champs.push_back({Groupe, QStringLiteral("Pays"), QStringLiteral("SpPays") + Suffixe, &A.Pays});
    };
    adresse(QStringLiteral("INFOS ADRESSE FACTURATION"), QStringLiteral("Fact"), C.Facturation);
    adresse(QStringLiteral("INFOS ADRESSE LIVRAISON"), QStringLiteral("Liv"), C.Livraison);
    // Contacts are indexed from 0 but named from 1: n = 0 gives the group N°1 and boxes such as
    // SpCivCont1.
    for (int n = 0; n < 4; ++n) {
        TColonnesContact& k = C.Contacts[size_t(n)];
        const QString groupe = QStringLiteral("INFOS CONTACTS N°%1").arg(n + 1);
        const QString s = QString::number(n + 1);
        champs.push_back({groupe, QStringLiteral("Civilité *"), QStringLiteral("SpCivCont") + s, &k.Civilite});
        champs.push_back({groupe, QStringLiteral("Interlocuteur *"), QStringLiteral("SpIntCont") + s, &k.Interlocuteur});
        champs.push_back({groupe, QStringLiteral("Fonction"), QStringLiteral("SpFonctCont") + s, &k.Fonction});
        champs.push_back({groupe, QStringLiteral("Adresse Mail"), QStringLiteral("SpMailCont") + s, &k.Mail});
        champs.push_back({groupe, QStringLiteral("Téléphone fixe"), QStringLiteral("SpTelCont") + s, &k.Telephone});
        champs.push_back({groupe, QStringLiteral("Fax"), QStringLiteral("SpFaxCont") + s, &k.Fax});
        champs.push_back({groupe, QStringLiteral("Portable"), QStringLiteral("SpPortCont") + s, &k.Portable});
    }
    return champs;
}

} // namespace

TFrmImpData_2::TFrmImpData_2(const QString& Fichier, QWidget* parent)
    : QDialog(parent)
    , fichier_(Fichier)
    , module_(std::make_unique<TMdImpData>())
{
    setObjectName(QStringLiteral("FrmImpData_2"));
    setWindowTitle(QStringLiteral("Import Client"));
    AdvListeProd = new QTableView(this);
    AdvListeProd->setObjectName(QStringLiteral("AdvListeProd"));
    AdvListeProd->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The general fields, the two addresses, the four contacts: three columns, which fit a small
    // screen's width and scroll down.
    auto* groupes = new QHBoxLayout;
    QVBoxLayout* colonne = nullptr;
    QFormLayout* lignes = nullptr;
    QString groupeCourant;
    QHBoxLayout* ligneNom = nullptr;
    // Serves only to obtain the list of fields; the pointers into it are not used here, and
    // Colonnes builds its own structure for the values.
    TColonnesClients modele;
    for (const TChampColonne& champ : ChampsColonnes(modele)) {
        if (champ.Groupe != groupeCourant) {
            groupeCourant = champ.Groupe;
            auto* boite = new QGroupBox(champ.Groupe, this);
            lignes = new QFormLayout(boite);
            // A new column starts at the first group, at the invoicing address and at contact 1.
            // Any other group goes under the one before it, so delivery sits below invoicing and
            // contacts 2 to 4 below contact 1. Changing these group titles would change the
            // layout.
            if (!colonne || champ.Groupe.startsWith(QStringLiteral("INFOS ADRESSE FACTURATION")) || champ.Groupe.endsWith(QStringLiteral("N°1"))) {
                colonne = new QVBoxLayout;
                groupes->addLayout(colonne);
            }
            colonne->addWidget(boite);
        }
        QSpinBox* spin = nouvelleColonne(champ.Nom);
        // An empty label puts the box on the row built just before: SpPrenom lands beside SpNom.
        // ligneNom therefore holds the latest row, whatever its field.
        if (champ.Libelle.isEmpty() && ligneNom) {
            ligneNom->addWidget(spin);
            continue;
        }
        ligneNom = new QHBoxLayout;
        ligneNom->addWidget(spin);
        lignes->addRow(champ.Libelle, ligneNom);
    }
    auto* colonnes = new QWidget(this);
    colonnes->setLayout(groupes);
    auto* defilement = new QScrollArea(this);
    defilement->setWidget(colonnes);
    defilement->setWidgetResizable(true);

    CbEntete = new QCheckBox(QStringLiteral("Le fichier contient une entête (titre de colonne)"), this);
    CbEntete->setObjectName(QStringLiteral("CbEntete"));
    CbEntete->setToolTip(QStringLiteral("Cochez cette case si votre fichier contient une ligne de titre"));
    BtnImporter = BoutonVerre(this, QStringLiteral("BtnImporter"), QStringLiteral("Importer"), RougeRepos, RougeSurvol,
        QStringLiteral("Cliquer sur ce bouton pour importer le fichier"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnImporter, &QPushButton::clicked, this, &TFrmImpData_2::BtnImporterClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* bas = new QHBoxLayout;
    bas->addWidget(CbEntete);
    bas->addWidget(new QLabel(QStringLiteral("* Zone à renseigner (obligatoire)"), this));
    bas->addStretch();
    bas->addWidget(BtnImporter);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(AdvListeProd, 1);
    page->addWidget(defilement, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 580});
}

// Defined here because the unique_ptr needs the full TMdImpData type to delete it, which
// MImpData.h provides.
TFrmImpData_2::~TFrmImpData_2() = default;

QSpinBox* TFrmImpData_2::nouvelleColonne(const QString& Nom)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(Nom);
    // A negative number can be typed, to be refused with its message.
    spin->setRange(-999, 999);
    spin->setValue(0);
    // Setting 0 emits the signal again, but that nested call leaves at the first test. For
    // instance -5 shows the message once, then the box returns to 0.
    connect(spin, &QSpinBox::valueChanged, this, [spin](int Valeur) {
        if (Valeur >= 0)
            return;
        MessageDlgErreur(QStringLiteral("La valeur ne peut être inférieure à 0, veuillez vérifier votre saisie."));
        spin->setValue(0);
    });
    return spin;
}

QSpinBox* TFrmImpData_2::Colonne(const QString& Nom) const
{
    // The search goes down through nested widgets, so it finds the boxes inside the groups and the
    // scroll area. It gives null for an unknown name.
    return findChild<QSpinBox*>(Nom);
}

void TFrmImpData_2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    // Set before the reading, so that showing the window again neither reads the file nor repeats
    // its error message, even after a failed attempt.
    charge_ = true;
    AfficherHint(this, ParamGeneraux && ParamGeneraux->WAppBulleAide());
    feuille_ = LireClasseurImport(fichier_,
        QStringLiteral("Le fichier ") + QFileInfo(fichier_).fileName()
            + QStringLiteral(" ne peut pas être lu : ce n'est pas un classeur Excel (.xls ou .xlsx) lisible"));
    // Without a readable sheet the window stays open, with no preview and the import button
    // disabled.
    if (!feuille_) {
        BtnImporter->setEnabled(false);
        return;
    }
    AdvListeProd->setModel(new TApercuClasseur(*feuille_, AdvListeProd));
}

TColonnesClients TFrmImpData_2::Colonnes() const
{
    TColonnesClients c;
    c.Entete = CbEntete->isChecked();
    // The pointers lead into c, so writing through them fills the structure that is returned.
    // Colonne cannot give null here, because the constructor made a box for each name of this same
    // list. The header tick box is not in the list and is read apart.
    for (const TChampColonne& champ : ChampsColonnes(c))
        *champ.Valeur = Colonne(champ.Nom)->value();
    return c;
}

void TFrmImpData_2::BtnImporterClick()
{
    if (!feuille_)
        return;
    const TColonnesClients colonnes = Colonnes();
    const TControleColonnes controle = ControlerColonnes(colonnes);
    if (!controle.Accepte) {
        // The array is indexed by the numeric value of controle.Revoir, so its order must follow
        // that enumeration. The contact number is counted from 0: Contact = 2 puts the focus on
        // SpCivCont3.
        const QString revoir[] = {QString(), QStringLiteral("SpCode"), QStringLiteral("SpRaisonSociale"), QStringLiteral("SpAdr1Fact"),
            QStringLiteral("SpCPFact"), QStringLiteral("SpCivCont%1").arg(controle.Contact + 1)};
        if (QSpinBox* spin = Colonne(revoir[int(controle.Revoir)]))
            spin->setFocus();
        return;
    }
    // Declared outside the try block, so the counts and the log gathered before a failure are
    // still there in the catch.
    TBilanImportClients bilan;
    // A run stopped by a failure of its own still offers its log before the failure is told.
    const auto proposerLog = [this, &bilan] {
        if (MessageDlgInfoAsk(TexteFinImportClients(bilan.Erreurs), QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement"))) {
            FrmMemoImport = new TFrmMemoImport(this, bilan.Log, QStringLiteral("Résultat de l'importation des clients"));
            FrmMemoImport->exec();
        }
    };
    try {
        // Local to the try block, so the waiting window is destroyed before the log is offered,
        // whether the import ends normally or throws.
        TFrmAttenteImport attente(QStringLiteral("Traitement du fichier d'import client"),
            {QStringLiteral("Clients créés"), QStringLiteral("Clients mis à jour"), QStringLiteral("Clients en erreur"),
                QStringLiteral("Client (informations)")});
        // A header row is not counted: 120 rows give 119 customers. The size is converted to int
        // before the subtraction, because an unsigned 0 - 1 would wrap to a huge number; an empty
        // sheet thus gives -1, which max brings back to 0.
        const int total = colonnes.Entete ? std::max(0, int(feuille_->size()) - 1) : int(feuille_->size());
        attente.Compter(0, 0, 0, 0, 0, total);
        attente.Progress(100);
        // The customer module must be alive here, as its SpImportClient is handed to the import.
        // The callback copies the running counts and the position to the waiting window, which it
        // holds by reference, so it must not be kept after the call.
        ImporterClients(*feuille_, colonnes, *module_, MdClient->SpImportClient, bilan, [&attente](const TBilanImportClients& b, int Position) {
            attente.Compter(b.Crees, b.MisAJour, b.Erreurs, b.Informations, b.Traites, b.Fichier);
            attente.StepProgress(Position);
        });
    } catch (...) {
        // With an empty log there is nothing to show, so the failure goes straight on. In both
        // cases the original exception is thrown again for the caller to report.
        if (!bilan.Log.isEmpty())
            proposerLog();
        throw;
    }
    proposerLog();
}
