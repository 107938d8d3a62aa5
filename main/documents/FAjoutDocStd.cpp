/*
 * Lets the user attach a file to an owner by filling one new record of MdDocuments->QrDocuments.
 * RattacherDocument creates the module and then the window; showEvent starts the record, the
 * controls fill it, and Enregistrer or Annuler ends it. The name goes through binder_, while the
 * type and the file are written by their own handlers. The window works through the global
 * MdDocuments, so the module has to live longer than the window.
 */
#include "FAjoutDocStd.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "DataSource.h"
#include "FAjoutModParamDoc.h"
#include "FieldBinder.h"
#include "MDocuments.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAjoutDocStd::TFrmAjoutDocStd(QWidget* Owner, const TProprietaireDocument& Proprietaire)
    : QDialog(Owner)
    , proprietaire_(Proprietaire)
    , source_(new TDataSource(this))
    , binder_(new TFieldBinder(source_, this))
{
    setObjectName(QStringLiteral("FrmAjoutDocStd"));
    setWindowTitle(QStringLiteral("Rattacher un document"));
    source_->SetDataSet(&MdDocuments->QrDocuments);

    CbxTypeDoc = new QComboBox(this);
    CbxTypeDoc->setObjectName(QStringLiteral("CbxTypeDoc"));
    EdLibelle = new QLineEdit(this);
    EdLibelle->setObjectName(QStringLiteral("EdLibelle"));
    EdLibelle->setMaxLength(40);
    EdLibelle->setPlaceholderText(QStringLiteral("Saisir le nom du document"));
    BtnSelFichier = BoutonVerre(this, QStringLiteral("BtnSelFichier"), QStringLiteral("Sélectionner le fichier *"), GrisRepos, GrisSurvol);
    BtnAjoutDoc
        = BoutonVerre(this, QStringLiteral("BtnAjoutDoc"), QStringLiteral("+"), GrisRepos, GrisSurvol, QStringLiteral("Ajout un type de document"));
    LblFichier = new QLabel(this);
    LblFichier->setObjectName(QStringLiteral("LblFichier"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    binder_->Bind(EdLibelle, QStringLiteral("LIBELLE"));

    auto* type = new QHBoxLayout;
    type->addWidget(CbxTypeDoc, 1);
    type->addWidget(BtnAjoutDoc);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Type de document"), type);
    champs->addRow(QStringLiteral("Nom document *"), EdLibelle);
    champs->addRow(BtnSelFichier, LblFichier);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnFermer, BtnAnnuler, BtnEnregistrer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs);
    page->addLayout(boutons);

    // textActivated is sent only when the user picks an entry. ChargerTypes can therefore clear
    // and refill the box without writing to the record.
    connect(CbxTypeDoc, &QComboBox::textActivated, this, [](const QString& Type) {
        TSQuery& d = MdDocuments->QrDocuments;
        // Only a record being browsed has to be put in edit; one that is already being inserted or
        // edited is left in that state.
        if (d.State() == dsBrowse)
            d.Edit();
        d.FieldByName(QStringLiteral("TYPE_DOC")).SetAsString(Type);
    });
    connect(BtnSelFichier, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { SelectionnerFichier(); }); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Enregistrer(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Annuler(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAjoutDoc, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AjouterType(); }); });
    // The module points to this window while it exists; the destructor takes the pointer back.
    MdDocuments->Vue = this;
}

TFrmAjoutDocStd::~TFrmAjoutDocStd()
{
    // The module may already be gone, or another window may have taken the place; the pointer is
    // cleared only when it is still this one.
    if (MdDocuments && MdDocuments->Vue == this)
        MdDocuments->Vue = nullptr;
}

void TFrmAjoutDocStd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // Nouveau comes first because the next two calls read the record: ChargerTypes takes its
    // TYPE_DOC and Refresh its LIBELLE. The file label is not bound, so it is emptied by hand.
    ExecuterCommande([this] {
        MdDocuments->Nouveau(proprietaire_);
        ChargerTypes();
        binder_->Refresh();
        LblFichier->clear();
    });
}

// Fills the box from a freshly opened query, so a type added since the last call appears, then
// selects the type that the record holds.
void TFrmAjoutDocStd::ChargerTypes()
{
    const QString choisi = MdDocuments->QrDocuments.FieldByName(QStringLiteral("TYPE_DOC")).AsString();
    TSQuery& types = MdDocuments->QrTypePDF;
    types.Close();
    types.Open();
    CbxTypeDoc->clear();
    for (types.First(); !types.Eof(); types.Next())
        CbxTypeDoc->addItem(types.FieldByName(QStringLiteral("DIF_LIB")).AsString());
    // Adding the first entry to an empty box selects it, which would show a type that the record
    // does not have. findText gives -1 for a text that is not in the list, and the box then shows
    // no choice.
    CbxTypeDoc->setCurrentIndex(CbxTypeDoc->findText(choisi));
}

void TFrmAjoutDocStd::Montrer(const QString& Controle)
{
    // A name that matches no child widget is ignored.
    if (auto* controle = findChild<QWidget*>(Controle))
        FocusControle(controle);
}

void TFrmAjoutDocStd::SelectionnerFichier()
{
    QFileDialog dialogue(this);
    dialogue.setObjectName(QStringLiteral("OpenDialog1"));
    dialogue.setFileMode(QFileDialog::ExistingFiles);
    dialogue.setNameFilter(QStringLiteral("All files (*.*)"));
    dialogue.setLabelText(QFileDialog::Accept, QStringLiteral("Ajouter"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    // Several files may be chosen; the first is the one filed.
    const QString chemin = dialogue.selectedFiles().constFirst();
    // The path goes to the module, which the save uses; the label only shows it.
    MdDocuments->Fichier(chemin);
    LblFichier->setText(chemin);
}

void TFrmAjoutDocStd::Enregistrer()
{
    // When the typed name cannot be passed to the record, the window stays open and nothing is
    // saved.
    if (!binder_->UpdateRecord())
        return;
    // Its result is not looked at, so only an exception from it can keep the two calls below from
    // running and the window open.
    MdDocuments->ControlerRattachement();
    MdDocuments->Enregistrer();
    accept();
}

void TFrmAjoutDocStd::Annuler()
{
    // Without the user's confirmation the entry goes on. The call below needs its leading "::",
    // because inside the class Annuler alone means this method.
    if (!AnnulationConfirmee())
        return;
    ::Annuler({&MdDocuments->QrDocuments});
    reject();
}

void TFrmAjoutDocStd::AjouterType()
{
    AjouterTypeDocument(this);
    // The list is read again to take in a new type, but the selection still follows the TYPE_DOC
    // of the record.
    ChargerTypes();
    CbxTypeDoc->setFocus(Qt::OtherFocusReason);
}

void RattacherDocument(QWidget* Appelant, const TProprietaireDocument& Proprietaire)
{
    // Locals are destroyed in reverse order, so the window goes before the module whose dataset
    // its controls are bound to. Swapping these two lines would break that.
    TMdDocuments module(Appelant);
    TFrmAjoutDocStd fenetre(Appelant, Proprietaire);
    fenetre.exec();
}
