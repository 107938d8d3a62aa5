/*
 * Shows the documents attached to one record, filters them by type and label, and opens or deletes
 * the current one. Searches, deletions and openings asked for by the user go through the same
 * wrapper, which runs the method and then brings the navigation bar and the buttons up to date.
 * The rows come from the window's own module, which can ask for the same update through
 * MajBoutons. A document is a row plus a file on disk, and the two are deleted separately.
 */
#include "FVisuDocuments.h"

#include "BoutonVerre.h"
#include "ControlesRecherche.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "MVisuDocument.h"
#include "Messages.h"
#include "Navigation.h"
#include "OuvertureFichier.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmVisuDocuments::TFrmVisuDocuments(QWidget* Owner, const TProprietaireDocument& Proprietaire)
    : QDialog(Owner)
    , Module(new TMdVisuDocument(this))
    , proprietaire_(Proprietaire)
{
    setObjectName(QStringLiteral("FrmVisuDocuments"));
    setWindowTitle(QStringLiteral("Liste des documents rattachés"));
    TSQuery& documents = Module->QrDocuments;
    auto* modele = new DataSetModel(&documents, this);
    modele->SetColumns(
        {QStringLiteral("ID"), QStringLiteral("TYPE_DOC"), QStringLiteral("LIBELLE"), QStringLiteral("CHEMIN"), QStringLiteral("FICHIER")},
        {QStringLiteral("N°"), QStringLiteral("Type Document"), QStringLiteral("Libellé"), QStringLiteral("Emplacement fichier"),
            QStringLiteral("Fichier")});
    DbgDocuments = new TGrille(QStringLiteral("DbgDocuments"), &documents, modele, this);
    Navigation = new TNavigation(&documents, this);
    EdRechType = BoiteRecherche(this, QStringLiteral("EdRechType"), 7);
    EdRechLibelle = BoiteRecherche(this, QStringLiteral("EdRechLibelle"), 60);
    BtnSupprimer = BoutonVerre(this, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol);
    BtnVisualiser = BoutonVerre(this, QStringLiteral("BtnVisualiser"), QStringLiteral("Visualiser"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    auto* recherche = new QFormLayout;
    recherche->addRow(QStringLiteral("Type Document"), EdRechType);
    recherche->addRow(QStringLiteral("Libellé"), EdRechLibelle);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Navigation);
    boutons->addStretch();
    for (QPushButton* b : {BtnSupprimer, BtnVisualiser, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(recherche);
    page->addWidget(DbgDocuments, 1);
    page->addLayout(boutons);
    resize(900, 500);

    auto* supprimer = new QAction(QStringLiteral("Supprimer"), this);
    supprimer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(supprimer);
    // Turns a method into a slot. The returned lambda holds the window pointer and the method by
    // value, so it stays valid after the constructor ends, and it refreshes the buttons after the
    // command because a search or a deletion can leave the list empty.
    const auto commande = [this](void (TFrmVisuDocuments::*Commande)()) {
        return [this, Commande] {
            ExecuterCommande([this, Commande] { (this->*Commande)(); });
            ActiverNavigation();
            ActiverActions();
        };
    };
    // The action stays enabled whatever the list holds, so the shortcut follows the state of the
    // button instead. The last pair of brackets runs the slot that commande has just built.
    connect(supprimer, &QAction::triggered, this, [this, commande] {
        if (BtnSupprimer->isEnabled())
            commande (&TFrmVisuDocuments::Supprimer)();
    });
    connect(BtnSupprimer, &QPushButton::clicked, this, commande(&TFrmVisuDocuments::Supprimer));
    connect(BtnVisualiser, &QPushButton::clicked, this, commande(&TFrmVisuDocuments::Visualiser));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // The search runs again at each change of either text, with no button to press; the text sent
    // by the signal is ignored, since RechercherDocuments reads both boxes.
    for (QLineEdit* e : {EdRechType, EdRechLibelle})
        connect(e, &QLineEdit::textChanged, this, commande(&TFrmVisuDocuments::RechercherDocuments));
    Module->MajBoutons = [this] {
        ActiverNavigation();
        ActiverActions();
    };
}

void TFrmVisuDocuments::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The first search fills the list on opening. The two calls after it are needed because this
    // one does not pass through the wrapper of the constructor.
    ExecuterCommande([this] { RechercherDocuments(); });
    ActiverNavigation();
    ActiverActions();
}

void TFrmVisuDocuments::RechercherDocuments()
{
    Module->Rechercher(proprietaire_, EdRechType->text(), EdRechLibelle->text());
}

void TFrmVisuDocuments::ActiverNavigation()
{
    Navigation->MajNavigation();
}

void TFrmVisuDocuments::ActiverActions()
{
    // Active is tested first, so a query that is not open counts as having no rows and is not
    // asked whether it is empty.
    const bool lignes = Module->QrDocuments.Active() && !Module->QrDocuments.IsEmpty();
    BtnSupprimer->setEnabled(lignes);
    BtnVisualiser->setEnabled(lignes);
}

void TFrmVisuDocuments::Supprimer()
{
    if (Module->QrDocuments.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce document ?")))
        return;
    // The row goes first and the module hands back the path of the file, as the deleted row can no
    // longer be read for it. Answering No keeps the file on disk without any error; the row is
    // gone in both cases.
    const QString fichier = Module->Supprimer();
    if (MessageDlgInfoAsk(QStringLiteral("Souhaitez-vous supprimer le fichier associé ?")) && !QFile::remove(fichier))
        MessageDlgErreur(QStringLiteral("Suppression du fichier impossible"));
}

void TFrmVisuDocuments::Visualiser()
{
    // Folder and name are joined with nothing between them, so CHEMIN must end with a separator,
    // as the scanner window stores it.
    if (!Module->QrDocuments.IsEmpty())
        OuvrirFichier(Module->QrDocuments.FieldByName(QStringLiteral("CHEMIN")).AsString()
            + Module->QrDocuments.FieldByName(QStringLiteral("FICHIER")).AsString());
}

void VisualiserDocuments(QWidget* Appelant, const TProprietaireDocument& Proprietaire)
{
    // The window lives only for this call, and its module and search texts with it: each opening
    // starts from a fresh search for the given record.
    TFrmVisuDocuments fenetre(Appelant, Proprietaire);
    fenetre.exec();
}
