#include "FSaisieContactFou.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "MFournisseur.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The values that Annuler and Fermer put back into a contact being modified; its recipient box
// is not among them.
const char* const ValeursLues[]
    = {"FOU_CIVILITE", "FOU_INTERLOCUTEUR", "FOU_FONCTION", "FOU_MAIL", "FOU_PREF_TEL", "FOU_TEL", "FOU_PREF_PORT", "FOU_PORT", "FOU_FAX"};

} // namespace

TFrmSaisieContactFou::TFrmSaisieContactFou(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSaisieContactFou"));
    setWindowTitle(QStringLiteral("Saisie contact fournisseur"));
    setAttribute(Qt::WA_DeleteOnClose);
    TMdFournisseur& m = *MdFournisseur;
    contact_ = new TFieldBinder(&m.DsContactFou, this);
    m.VueSaisie = this;
    FrmSaisieContactFou = this;

    const auto edit = [this](const char* nom, const char* colonne, int longueur, const QString& motif = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        e->setMaxLength(longueur);
        if (!motif.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), e));
        contact_->Bind(e, QString::fromLatin1(colonne));
        return e;
    };
    auto* lignes = new QFormLayout;
    auto* code = new QLabel(m.TblFournisseur.FieldByName(QStringLiteral("FOU_CODE")).AsString(), this);
    code->setObjectName(QStringLiteral("LblCodeFournisseur"));
    auto* nom = new QLabel(m.TblFournisseur.FieldByName(QStringLiteral("FOU_RAISOC")).AsString(), this);
    nom->setObjectName(QStringLiteral("LblRaisocFournisseur"));
    lignes->addRow(QStringLiteral("Fournisseur"), code);
    lignes->addRow(QString(), nom);

    auto* civilites = new QGroupBox(this);
    civilites->setObjectName(QStringLiteral("RgCivilite"));
    auto* radios = new QHBoxLayout(civilites);
    RgCivilite = new QButtonGroup(this);
    int position = 0;
    for (const char* libelle : {"Mle", "Mme", "M."}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), civilites);
        radio->setObjectName(QStringLiteral("RgCivilite%1").arg(position));
        RgCivilite->addButton(radio, position++);
        radios->addWidget(radio);
    }
    connect(RgCivilite, &QButtonGroup::idClicked, this, [](int choix) {
        ExecuterCommande([choix] { MdFournisseur->TblContactFou.FieldByName(QStringLiteral("FOU_CIVILITE")).SetAsInteger(choix); });
    });
    lignes->addRow(QStringLiteral("Civilité *"), civilites);
    EdInterlocuteur = edit("EdInterlocuteur", "FOU_INTERLOCUTEUR", 50);
    lignes->addRow(QStringLiteral("Interlocuteur *"), EdInterlocuteur);
    EdFonction = edit("EdFonction", "FOU_FONCTION", 50);
    lignes->addRow(QStringLiteral("Fonction"), EdFonction);
    EdMail = edit("EdMail", "FOU_MAIL", 100);
    lignes->addRow(QStringLiteral("Adresse e-mail"), EdMail);
    const QString prefixe = QStringLiteral("[+0-9]{0,5}");
    const QString numero = QStringLiteral("[0-9]{0,10}");
    const auto telephone = [&](const QString& libelle, QLineEdit* prefixeTel, QLineEdit* numeroTel) {
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(prefixeTel);
        ligne->addWidget(numeroTel, 1);
        lignes->addRow(libelle, ligne);
    };
    EdPrefTel = edit("EdPrefTel", "FOU_PREF_TEL", 5, prefixe);
    EdTel = edit("EdTel", "FOU_TEL", 10, numero);
    telephone(QStringLiteral("Téléphone Fixe"), EdPrefTel, EdTel);
    EdFax = edit("EdFax", "FOU_FAX", 10, numero);
    lignes->addRow(QStringLiteral("Fax"), EdFax);
    EdPrefPort = edit("EdPrefPort", "FOU_PREF_PORT", 5, prefixe);
    EdPort = edit("EdPort", "FOU_PORT", 10, numero);
    telephone(QStringLiteral("Téléphone Port."), EdPrefPort, EdPort);
    CbxEnvoiBdc = new QCheckBox(QStringLiteral("Destinataire des bons de commandes à envoyer par mail"), this);
    CbxEnvoiBdc->setObjectName(QStringLiteral("CbxEnvoiBdc"));
    contact_->Bind(CbxEnvoiBdc, QStringLiteral("ENVOI_BDC"));
    lignes->addRow(QString(), CbxEnvoiBdc);

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmSaisieContactFou::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmSaisieContactFou::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmSaisieContactFou::BtnFermerClick);
    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    bas->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(lignes);
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 420});
}

TFrmSaisieContactFou::~TFrmSaisieContactFou()
{
    if (MdFournisseur && MdFournisseur->VueSaisie == this)
        MdFournisseur->VueSaisie = nullptr;
    if (FrmSaisieContactFou == this)
        FrmSaisieContactFou = nullptr;
}

void TFrmSaisieContactFou::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TSQuery& contact = MdFournisseur->TblContactFou;
    RgCivilite->setExclusive(false);
    for (QAbstractButton* b : RgCivilite->buttons())
        b->setChecked(false);
    RgCivilite->setExclusive(true);
    if (QAbstractButton* choix = RgCivilite->button(contact.FieldByName(QStringLiteral("FOU_CIVILITE")).AsInteger()))
        choix->setChecked(true);
    if (RgCivilite->buttons().size() > 0)
        (RgCivilite->checkedButton() ? RgCivilite->checkedButton() : RgCivilite->buttons().front())->setFocus(Qt::OtherFocusReason);
    lus_.clear();
    for (const char* colonne : ValeursLues)
        lus_.emplace_back(QString::fromLatin1(colonne), contact.FieldByName(QString::fromLatin1(colonne)).Value());
}

void TFrmSaisieContactFou::MontrerControle(const QString&, const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmSaisieContactFou::BtnEnregistrerClick()
{
    TSQuery& contact = MdFournisseur->TblContactFou;
    if (!contact_->UpdateRecord())
        return;
    if (contact.State() != dsEdit && contact.State() != dsInsert) {
        accept();
        return;
    }
    if (ExecuterCommande([&contact] { contact.Post(); }, contact, {QStringLiteral("FOU_INTERLOCUTEUR")}))
        accept();
}

void TFrmSaisieContactFou::Abandonner()
{
    TSQuery& contact = MdFournisseur->TblContactFou;
    if (contact.State() == dsEdit)
        for (const auto& [colonne, valeur] : lus_)
            contact.FieldByName(colonne).SetValue(valeur);
    reject();
}

void TFrmSaisieContactFou::done(int Resultat)
{
    // A new contact not saved, however the window is left, is dropped.
    TSQuery& contact = MdFournisseur->TblContactFou;
    if (Resultat != QDialog::Accepted && contact.State() == dsInsert)
        contact.Cancel();
    QDialog::done(Resultat);
}

void TFrmSaisieContactFou::BtnAnnulerClick()
{
    if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        Abandonner();
}

void TFrmSaisieContactFou::BtnFermerClick()
{
    Abandonner();
}

void TFrmSaisieContactFou::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
