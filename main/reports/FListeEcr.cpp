/*
 * Shows accounting entries in a grid, filters them by the search fields and exports them to Excel.
 * The grid, the navigation bar and the export all work on the dataset QrTransfertCompta of the
 * module, so a search changes what each of them sees. The first display fills the journal list and
 * runs a search without criteria; later searches read the fields into a TRechercheEcritures and
 * stop at the first bad one. MajBoutons follows the signals of the dataset and is also called
 * after each search.
 */
#include "FListeEcr.h"

#include "FAttenteExport.h"
#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FSelection.h"
#include "UClassesDates.h"
#include "Grille.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "MListeEcr.h"
#include "Messages.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace {

// The object name is read as Latin-1 and the hint as UTF-8, because the hints carry accents. With
// a Longueur of 7 the largest number typed is 9999999, which fits an int, so LireNombre does not
// have to deal with overflow.
QLineEdit* Recherche(QWidget* Parent, const char* Nom, const char* Bulle, int Longueur)
{
    auto* champ = new QLineEdit(Parent);
    champ->setObjectName(QLatin1String(Nom));
    champ->setToolTip(QString::fromUtf8(Bulle));
    champ->setMaxLength(Longueur);
    return champ;
}

// A number typed, or nothing for an empty field; false after the error box for any other text.
bool LireNombre(QLineEdit* Champ, const QString& Message, std::optional<int>& Valeur)
{
    const QString texte = Champ->text().trimmed();
    // Cleared first, so that the caller holds no number after an empty field or a failure. " 12 "
    // gives 12; "12a" gives the error box, the focus back in the field and false.
    Valeur.reset();
    if (texte.isEmpty())
        return true;
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (!ok) {
        MessageDlgErreur(Message);
        Champ->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Valeur = n;
    return true;
}

// A date typed in a search field, null when empty; false after the error of a text that is none.
bool LireJour(TDateSaisie* Champ, QDate& Jour)
{
    Jour = QDate();
    if (Champ->text().trimmed().isEmpty())
        return true;
    // The text is read again after the check, so the date comes from what Controler leaves in the
    // field.
    if (!Champ->Controler())
        return false;
    Jour = LireDateSaisie(Champ->text());
    return true;
}

} // namespace

// WA_DeleteOnClose makes the form free itself, so it must be created with new. The module, the
// widgets and the grid model have the form as parent and go with it.
TFrmListeEcr::TFrmListeEcr(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdListeEcr(this))
{
    setObjectName(QStringLiteral("FrmListeEcr"));
    setWindowTitle(QStringLiteral("Liste des écritures"));
    setAttribute(Qt::WA_DeleteOnClose);
    TSQuery& lignes = Module->QrTransfertCompta;

    EdRechID = Recherche(this, "EdRechID", "Saisir le N° de l'écriture recherchée", 7);
    EdRechExercice = Recherche(this, "EdRechExercice", "Saisir le N° de l'exercice recherché", 7);
    EdJournal = new QComboBox(this);
    EdJournal->setObjectName(QStringLiteral("EdJournal"));
    EdDatePiece = new TDateSaisie(ControleDate, this);
    EdDatePiece->setObjectName(QStringLiteral("EdDatePiece"));
    EdDateEcheance = new TDateSaisie(ControleDate, this);
    EdDateEcheance->setObjectName(QStringLiteral("EdDateEcheance"));
    EdNumCompte = Recherche(this, "EdNumCompte", "Saisir le numéro de compte ou une partie de celui recherchée", 60);
    EdNumPiece = Recherche(this, "EdNumPiece", "Sélectionner le N° de la pièce", 60);
    BtnRechercher = BoutonVerre(this, QStringLiteral("BtnRechercher"), QStringLiteral("Rechercher"), RougeRepos, RougeSurvol);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a search field
    // could then press this one.
    BtnRechercher->setAutoDefault(false);

    auto* modele = new DataSetModel(&lignes, this);
    // Field names and captions are paired by position, and the widths set in showEvent follow the
    // same order. A column added or moved here must change in all three lists: the seventh is
    // NATURE, captioned "Libellé", with width 300.
    modele->SetColumns({QStringLiteral("ID_EXERCICE"), QStringLiteral("ID"), QStringLiteral("JOURNAL"), QStringLiteral("DATE_PIECE"),
                           QStringLiteral("DATE_ECHEANCE"), QStringLiteral("CODE_COMPTE"), QStringLiteral("NATURE"), QStringLiteral("DF_NUM"),
                           QStringLiteral("MONTANT_DEBIT"), QStringLiteral("MONTANT_CREDIT"), QStringLiteral("PROVENANCE")},
        {QStringLiteral("Exercice"), QStringLiteral("N°"), QStringLiteral("Journal"), QStringLiteral("Date pièce"), QStringLiteral("Date échéance"),
            QStringLiteral("N° de compte"), QStringLiteral("Libellé"), QStringLiteral("Pièce"), QStringLiteral("Débit"), QStringLiteral("Crédit"),
            QStringLiteral("Provenance")});
    DbgFD = new TGrille(QStringLiteral("DbgFD"), &lignes, modele, this);
    DbgFD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Navigation = new TNavigation(&lignes, this);

    BtnExport = new QPushButton(this);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnExport->setIconSize(QSize(32, 32));
    BtnExport->setToolTip(QStringLiteral("Exporter les données de vos clients"));
    BtnExport->setAutoDefault(false);
    LblExport = new QLabel(QStringLiteral("Export Excel"), this);
    LblExport->setObjectName(QStringLiteral("LblExport"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnFermer->setAutoDefault(false);

    auto* recherche = new QGridLayout;
    const std::pair<const char*, QWidget*> champs[] = {{"N° écriture", EdRechID}, {"N° exercice", EdRechExercice}, {"Journal", EdJournal},
        {"Date pièce", EdDatePiece}, {"Date échéance", EdDateEcheance}, {"N° de compte", EdNumCompte}, {"N° de pièce", EdNumPiece}};
    // Pair i fills column i, with its caption in row 0 and its field in row 1. The seven pairs
    // take columns 0 to 6, which leaves column 7 to the search button.
    for (int i = 0; i < int(std::size(champs)); ++i) {
        recherche->addWidget(new QLabel(QString::fromUtf8(champs[i].first), this), 0, i);
        recherche->addWidget(champs[i].second, 1, i);
    }
    recherche->addWidget(BtnRechercher, 1, int(std::size(champs)));
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    // The trailing underscore is needed because export is a C++ keyword.
    auto* export_ = new QVBoxLayout;
    export_->addWidget(BtnExport, 0, Qt::AlignHCenter);
    export_->addWidget(LblExport, 0, Qt::AlignHCenter);
    bas->addLayout(export_);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgFD, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 580});

    connect(BtnRechercher, &QPushButton::clicked, this, &TFrmListeEcr::BtnRechercherClick);
    connect(BtnExport, &QPushButton::clicked, this, &TFrmListeEcr::BtnExportClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // With both signals connected, the buttons follow a move of the current row as well as a reset
    // of the rows, whichever control caused it.
    connect(&lignes, &TDataSet::scrolled, this, &TFrmListeEcr::MajBoutons);
    connect(&lignes, &TDataSet::layoutReset, this, &TFrmListeEcr::MajBoutons);
    FrmListeEcr = this;
}

TFrmListeEcr::~TFrmListeEcr()
{
    // If a newer form has taken the global pointer, destroying this one must leave it alone.
    if (FrmListeEcr == this)
        FrmListeEcr = nullptr;
}

void TFrmListeEcr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt can send a show event again, for example when a minimised window is restored. Loading
    // then would replace the result of the user's search with the full list. The flag is set
    // before the load, so a load that fails is not tried again at the next show.
    if (charge_)
        return;
    charge_ = true;
    ExecuterCommande([this] {
        // "Tous" is put ahead of the journals so that index 0, selected below, stands for no
        // choice of journal, in line with the search without criteria that follows.
        EdJournal->clear();
        EdJournal->addItem(QStringLiteral("Tous"));
        EdJournal->addItems(Module->Journaux());
        EdJournal->setCurrentIndex(0);
        Module->Rechercher();
    });
    MajBoutons();
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    DbgFD->DimensionnerColonnes({60, 60, 50, 80, 90, 100, 300, 100, 90, 90, 90});
}

void TFrmListeEcr::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmListeEcr::MajBoutons()
{
    const TSQuery& lignes = Module->QrTransfertCompta;
    // Active comes first, so IsEmpty is asked only of an open dataset.
    const bool avecLignes = lignes.Active() && !lignes.IsEmpty();
    BtnExport->setEnabled(avecLignes);
    LblExport->setEnabled(avecLignes);
    Navigation->MajNavigation();
}

void TFrmListeEcr::BtnRechercherClick()
{
    TRechercheEcritures r;
    // The || stops at the first field refused, so the user gets one error at a time, the fiscal
    // year being checked before the entry number. Any refusal returns before the module is called,
    // and the list shown stays as it was.
    if (!LireNombre(EdRechExercice, QStringLiteral("Le N° de l'exercice doit être un nombre"), r.Exercice)
        || !LireNombre(EdRechID, QStringLiteral("Le N° d'écriture doit être un nombre"), r.Ecriture))
        return;
    if (!LireJour(EdDatePiece, r.DatePiece) || !LireJour(EdDateEcheance, r.DateEcheance))
        return;
    // Journal, account and document number go as they stand in the fields, "Tous" and surrounding
    // spaces included; making criteria of them is left to the module.
    r.Journal = EdJournal->currentText();
    r.Compte = EdNumCompte->text();
    r.Piece = EdNumPiece->text();
    ExecuterCommande([&] { Module->Rechercher(r); });
    MajBoutons();
}

void TFrmListeEcr::BtnExportClick()
{
    TSQuery& lignes = Module->QrTransfertCompta;
    // The button is disabled in this case, but the method is public and can be called without it.
    if (!lignes.Active() || lignes.IsEmpty())
        return;
    const QDateTime moment = Maintenant();
    const QString dossier = DossierExportExcel();
    // Fetching comes before FetchedCount, which counts the rows read so far; the progress window
    // would otherwise be given too small a total.
    lignes.FetchAll();
    // Held in an optional so that the window can be destroyed at a chosen point: before the error
    // box on failure, but only after the log on success, since MontrerLog is called on this same
    // window.
    std::optional<TFenetreAttenteExport> attente(std::in_place, lignes.FetchedCount());
    attente->Titrer(QStringLiteral("Traitement de l'export des écritures"));
    const TResultatExportEcritures r = Module->Exporter(dossier, moment, [&](int Faits, int) { attente->Avancer(Faits); });
    if (!r.Erreur.isEmpty()) {
        attente.reset();
        MessageDlgErreur(QStringLiteral("L'export des écritures a échoué : ") + r.Erreur);
        return;
    }
    if (MessageDlgInfoAsk(QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation")))
        attente->MontrerLog(r.Log, QStringLiteral("Résultat de l'exportation des écritures"));
    // Closed whatever the answer to the question, before the box naming the folder.
    attente.reset();
    MessageDlgInfo(QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ") + QDir::toNativeSeparators(dossier));
}

// exec() deletes the form when it returns, because of WA_DeleteOnClose; a delete here would be a
// second one.
void AfficherListeEcr(QWidget* parent)
{
    (new TFrmListeEcr(parent))->exec();
}
