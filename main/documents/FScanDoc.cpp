/*
 * Scans an image, writes it as a PDF and files it as a document row for the record that opened the
 * window. showEvent starts the new row and fills the lists, and the user's choices of type, folder
 * and names go into that same row. The fields stay disabled until ChoisirScanner has selected a
 * scanner. Numeriser then runs the whole chain: checks, scan, PDF on disk, row saved. The file
 * comes before the row, so a failed save leaves a PDF but no row without its file.
 */
#include "FScanDoc.h"

#include "BoutonVerre.h"
#include "DataSource.h"
#include "FAjoutModParamDoc.h"
#include "FAttenteValidation.h"
#include "FieldBinder.h"
#include "MScanDoc.h"
#include "Messages.h"
#include "ResultScan.h"
#include "Scanner.h"
#include "ServicesPrincipale.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Members are built in the order the class declares them, not the order written here: source_ must
// stay declared before binder_, which takes it as an argument.
TFrmScanDoc::TFrmScanDoc(QWidget* Owner, const QString& Chemin, const TProprietaireDocument& Proprietaire)
    : QDialog(Owner)
    , Module(new TMdScanDoc(this))
    , chemin_(Chemin)
    , proprietaire_(Proprietaire)
    , scanner_(std::make_unique<TScanner>())
    , source_(new TDataSource(this))
    , binder_(new TFieldBinder(source_, this))
{
    setObjectName(QStringLiteral("FrmScanDoc"));
    setWindowTitle(QStringLiteral("Scanner un document"));
    source_->SetDataSet(&Module->QrDocuments);

    const auto liste = [this](const char* Nom) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(Nom));
        return c;
    };
    const auto edit = [this](const char* Nom, int Longueur, const char* Invite) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(Nom));
        e->setMaxLength(Longueur);
        e->setPlaceholderText(QString::fromUtf8(Invite));
        return e;
    };
    CbxScanner = liste("CbxScanner");
    CbxTypeDoc = liste("CbxTypeDoc");
    CbxIntent = liste("CbxIntent");
    // The order matters: index 0 means colour and index 1 grey, both when showEvent applies the
    // stored setting and when Numeriser reads the choice.
    CbxIntent->addItems({QStringLiteral("Couleur"), QStringLiteral("Niveau de gris")});
    SpinDPI = new QSpinBox(this);
    SpinDPI->setObjectName(QStringLiteral("SpinDPI"));
    // QSpinBox brings values outside the range back to its bounds, so a stored setting of 1200
    // would show, and scan, as 600.
    SpinDPI->setRange(0, 600);
    EdLibelle = edit("EdLibelle", 60, "Saisir le nom du document");
    EdFichier = edit("EdFichier", 30, "Saisir le nom du fichier (sans l'extension pdf)");
    LblRepertoire = new QLabel(this);
    LblRepertoire->setObjectName(QStringLiteral("LblRepertoire"));
    LblResolution = new QLabel(this);
    LblResolution->setObjectName(QStringLiteral("LblResolution"));
    const auto bouton = [this](const char* Nom, const char* Libelle, bool Principal, const char* Bulle = "") {
        return BoutonVerre(this, QString::fromLatin1(Nom), QString::fromUtf8(Libelle), Principal ? RougeRepos : GrisRepos,
            Principal ? RougeSurvol : GrisSurvol, QString::fromUtf8(Bulle));
    };
    BtnNumeriser = bouton("BtnNumeriser", "Numériser", true);
    BtnAbandonner = bouton("BtnAbandonner", "Abandonner", false);
    BtnFermer = bouton("BtnFermer", "Fermer", false);
    BtnRepertoire = bouton("BtnRepertoire", "Répertoire de sauvegarde *", false);
    BtnRafraichir = bouton("BtnRafraichir", "Rafraichir  liste scanners", false);
    BtnAjoutType = bouton("BtnAjoutType", "+", false, "Ajouter un type de document");
    binder_->Bind(EdLibelle, QStringLiteral("LIBELLE"));
    binder_->Bind(EdFichier, QStringLiteral("FICHIER"));

    auto* scanner = new QHBoxLayout;
    scanner->addWidget(CbxScanner, 1);
    scanner->addWidget(BtnRafraichir);
    auto* type = new QHBoxLayout;
    type->addWidget(CbxTypeDoc, 1);
    type->addWidget(BtnAjoutType);
    auto* fichier = new QHBoxLayout;
    fichier->addWidget(EdFichier, 1);
    fichier->addWidget(new QLabel(QStringLiteral("(.pdf)"), this));
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Scanner"), scanner);
    champs->addRow(QStringLiteral("Résolution DPI"), SpinDPI);
    champs->addRow(QStringLiteral("Couleur / Niveau de gris"), CbxIntent);
    champs->addRow(QStringLiteral("Résolution Image"), LblResolution);
    champs->addRow(QStringLiteral("Nom document *"), EdLibelle);
    champs->addRow(QStringLiteral("Type document *"), type);
    champs->addRow(QStringLiteral("Nom fichier *"), fichier);
    champs->addRow(BtnRepertoire, LblRepertoire);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnFermer, BtnAbandonner, BtnNumeriser})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs);
    page->addLayout(boutons);

    // The type is written by hand because this combo is not bound. textActivated is emitted only
    // for a choice by the user, so clearing and refilling the list in ChargerTypes does not change
    // TYPE_DOC.
    connect(CbxTypeDoc, &QComboBox::textActivated, this, [this](const QString& Type) {
        TSQuery& d = Module->QrDocuments;
        if (d.State() == dsBrowse)
            d.Edit();
        d.FieldByName(QStringLiteral("TYPE_DOC")).SetAsString(Type);
    });
    // Unlike textActivated, currentIndexChanged also fires when code changes the index;
    // ChargerScanners has to block it while it fills the list.
    connect(CbxScanner, &QComboBox::currentIndexChanged, this, [this](int Index) { ExecuterCommande([this, Index] { ChoisirScanner(Index); }); });
    connect(BtnRafraichir, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { ChargerScanners(); }); });
    connect(BtnRepertoire, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { ChoisirRepertoire(); }); });
    connect(BtnNumeriser, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Numeriser(); }); });
    connect(BtnAbandonner, &QPushButton::clicked, this, [] { MessageDlgInfo(QStringLiteral("Scan du document abandonné")); });
    connect(BtnAjoutType, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AjouterType(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    Module->Vue = this;
}

// Module is a separate object that outlasts this body, so it must drop its pointer to the window
// before the window is gone. The destructor is defined here because unique_ptr needs the full
// TScanner type to delete it.
TFrmScanDoc::~TFrmScanDoc()
{
    Module->Vue = nullptr;
}

void TFrmScanDoc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    ExecuterCommande([this] {
        int dpi = 0;
        bool couleur = true;
        Module->LireParametres(dpi, couleur);
        SpinDPI->setValue(dpi);
        CbxIntent->setCurrentIndex(couleur ? 0 : 1);
        // The new row must exist before the folder is written to it, before ChargerTypes looks up
        // its type and before the binder shows it.
        Module->Nouveau(proprietaire_);
        Module->QrDocuments.FieldByName(QStringLiteral("CHEMIN")).SetAsString(chemin_);
        ChargerTypes();
        binder_->Refresh();
        ChargerScanners();
    });
}

void TFrmScanDoc::ChargerTypes()
{
    TSQuery& types = Module->QrTypePDF;
    types.Close();
    types.Open();
    CbxTypeDoc->clear();
    for (types.First(); !types.Eof(); types.Next())
        CbxTypeDoc->addItem(types.FieldByName(QStringLiteral("DIF_LIB")).AsString());
    // The type comes from the row, not from the former selection. findText gives -1 for a type
    // that is not in the list, and the combo then shows no choice.
    CbxTypeDoc->setCurrentIndex(CbxTypeDoc->findText(Module->QrDocuments.FieldByName(QStringLiteral("TYPE_DOC")).AsString()));
}

void TFrmScanDoc::ChargerScanners()
{
    // Adding items to an empty combo selects the first one, which would open a scanner the user
    // has not picked. Signals are therefore blocked, and ChoisirScanner(-1) is called directly to
    // put the window in its state without a scanner.
    const QSignalBlocker silence(CbxScanner);
    CbxScanner->clear();
    CbxScanner->addItems(scanner_->Scanners());
    CbxScanner->setCurrentIndex(-1);
    ChoisirScanner(-1);
}

// The scanner list, its refresh button and the close button are left out, so that the user can
// still pick another scanner or leave when none is ready.
void TFrmScanDoc::Activer(bool Pret)
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnNumeriser, CbxTypeDoc, EdLibelle, EdFichier, BtnRepertoire, BtnAjoutType})
        w->setEnabled(Pret);
    BtnAbandonner->setEnabled(false);
}

void TFrmScanDoc::ChoisirScanner(int Index)
{
    // With index -1 the test stops before Selectionner: nothing is opened and no error is shown,
    // but the fields are disabled and the resolution is emptied.
    const bool pret = Index >= 0 && scanner_->Selectionner(CbxScanner->itemText(Index));
    if (Index >= 0 && !pret)
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite durant le scan du document"));
    Activer(pret);
    LblResolution->setText(
        pret ? QString::number(scanner_->ResolutionOptiqueY()) + QStringLiteral(" x ") + QString::number(scanner_->ResolutionOptiqueX()) : QString());
}

void TFrmScanDoc::ChoisirRepertoire()
{
    QFileDialog dialogue(this, QStringLiteral("Sélectionner un répertoire"), QDir::homePath());
    dialogue.setObjectName(QStringLiteral("DlgRepertoire"));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    // The folder is stored with its separator at the end because the file name is later appended
    // to it as is: on Windows C:/Scans becomes C:\Scans\, and a.pdf then gives C:\Scans\a.pdf.
    const QString dossier = QDir::toNativeSeparators(QDir::cleanPath(dialogue.selectedFiles().constFirst())) + QDir::separator();
    TSQuery& d = Module->QrDocuments;
    if (d.State() == dsBrowse)
        d.Edit();
    d.FieldByName(QStringLiteral("CHEMIN")).SetAsString(dossier);
    LblRepertoire->setText(dossier);
}

// Controls are found by object name, so the names set in the constructor are part of the contract
// with callers; an unknown name does nothing.
void TFrmScanDoc::Montrer(const QString& Controle)
{
    if (auto* controle = findChild<QWidget*>(Controle))
        FocusControle(controle);
}

void TFrmScanDoc::Numeriser()
{
    // Moves what is still in the bound fields into the row, since the checks and the file name
    // below are read from the row and not from the controls.
    if (!binder_->UpdateRecord())
        return;
    Module->ControlerScan();
    TSQuery& d = Module->QrDocuments;
    TField& fichier = d.FieldByName(QStringLiteral("FICHIER"));
    // The final name replaces the typed one in the row. fichier is a reference to that field, so
    // the existence test, the PDF and the saved row all use the same name, even if it changes
    // again below.
    fichier.SetAsString(TMdScanDoc::NomFichierPDF(fichier.AsString()));
    scanner_->DPI = SpinDPI->value();
    scanner_->Couleur = CbxIntent->currentIndex() == 0;
    BtnAbandonner->setEnabled(true);
    QImage image;
    const bool scanne = scanner_->Numeriser(image);
    BtnAbandonner->setEnabled(false);
    if (!scanne) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite durant le scan du document"));
        return;
    }
    TFrmAttenteValidation attente;
    attente.LblAttente->setText(QStringLiteral("Génération du fichier ") + fichier.AsString());
    // The PDF is generated in this same call, without a return to the event loop, so the waiting
    // window has to be painted now to be seen.
    attente.show();
    attente.repaint();
    LblResolution->setText(QString::number(image.width()) + QStringLiteral(" x ") + QString::number(image.height()));

    const QString dossier = d.FieldByName(QStringLiteral("CHEMIN")).AsString();
    // The question is put only if the file exists. Yes keeps the name and overwrites; No asks
    // NomFichierUniqueSeul for another name and stores it in the row before the PDF is written.
    if (QFileInfo::exists(dossier + fichier.AsString())
        && !MessageDlgInfoAsk(QStringLiteral("Le fichier existe"), QStringLiteral("Pour écraser le fichier cliquez sur \"Oui\"")))
        fichier.SetAsString(NomFichierUniqueSeul(dossier, fichier.AsString(), false));
    EnregistrerRapportPDF(RapportScan(image), dossier, fichier.AsString());
    const QString pdf = dossier + fichier.AsString();
    attente.hide();
    try {
        Module->Enregistrer();
    } catch (const std::exception& e) {
        // The PDF is kept: the user is told where, since no row points at it.
        MessageDlgErreur(
            TexteErreurMiseAJour(e, d, {QStringLiteral("ID")}, TCle::Automatique) + QStringLiteral("\r\nFichier : ") + QDir::toNativeSeparators(pdf));
        return;
    }
    MessageDlgInfo(QStringLiteral("Votre document a été numérisé"));
    accept();
}

void TFrmScanDoc::AjouterType()
{
    AjouterTypeDocument(this);
    // The type was added through another module, so this window's own query has to be run again.
    // The new type is offered in the list but not selected, as TYPE_DOC has not changed.
    ChargerTypes();
    CbxTypeDoc->setFocus(Qt::OtherFocusReason);
}

void NumeriserDocument(QWidget* Appelant, const TProprietaireDocument& Proprietaire)
{
    TFrmScanDoc fenetre(Appelant, QString(), Proprietaire);
    fenetre.exec();
}
