/*
 * Builds and runs the entry window of one contact, whose columns and control names come from a
 * TGenreContact. The constructor binds the edits and the mail box to the row through Liaison; the
 * civility radios are handled by hand, written on click and read back in showEvent. showEvent also
 * notes whether the contact is new and keeps its values in lus_. Saving posts the row and closes
 * on success; Annuler, Escape and Fermer go through Abandonner, which restores an edited contact,
 * while done drops a new one.
 */
#include "FicheContact.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "Messages.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDeriv.h"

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

// The values that Annuler and Fermer put back into a contact being modified; the box of the
// documents sent by mail is not among them.
const char* const ValeursLues[] = {"CIVILITE", "INTERLOCUTEUR", "FONCTION", "MAIL", "PREF_TEL", "TEL", "PREF_PORT", "PORT", "FAX"};

} // namespace

TGenreContact ContactClient(const QString& LibelleEnvoi)
{
    // The eight names must stay in the order in which the constructor calls edit, since they are
    // handed out by position.
    return {QStringLiteral("CLI_"), {"EdInterlocuteur", "EdFonction", "EdCliMail", "EdTelPref", "EdCliTel", "DBAdvEdit1", "EdPrefPort", "EdCliPort"},
        "CbxEnvoiMail", "ENVOI_FACT", LibelleEnvoi, {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_INTERLOCUTEUR")}, true};
}

TFicheContact::TFicheContact(
    const QString& Nom, const QString& Titre, const TGenreContact& Genre, TDataSet& Contact, TVueSaisieClient*& Vue, QWidget* parent)
    : QDialog(parent)
    , contact_(Contact)
    , vue_(Vue)
    , prefixe_(Genre.Prefixe)
    , cles_(Genre.Cles)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    // Closing through done also deletes the window, so a pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* source = new TSDataSource(this);
    source->SetDataSet(&Contact);
    Liaison = new TFieldBinder(source, this);
    vue_ = this;

    int rang = 0;
    const auto edit = [this, &Genre, &rang](const char* colonne, int longueur, const char* bulle, const QString& motif = {}) {
        auto* e = new QLineEdit(this);
        // Each call takes the next name of Genre.Edits: the sixth call, for FAX, gets the sixth
        // name, DBAdvEdit1 for a customer. Moving a call without moving the name would swap the
        // object names that MontrerControle searches.
        e->setObjectName(QString::fromLatin1(Genre.Edits[rang++]));
        e->setMaxLength(longueur);
        if (Genre.Bulles)
            e->setToolTip(QString::fromUtf8(bulle));
        if (!motif.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), e));
        Liaison->Bind(e, Genre.Prefixe + QString::fromLatin1(colonne));
        return e;
    };
    Lignes = new QFormLayout;
    auto* civilites = new QGroupBox(this);
    civilites->setObjectName(QStringLiteral("RgCivilite"));
    auto* radios = new QHBoxLayout(civilites);
    RgCivilite = new QButtonGroup(this);
    int position = 0;
    for (const char* libelle : {"Mle", "Mme", "M."}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), civilites);
        radio->setObjectName(QStringLiteral("RgCivilite%1").arg(position));
        // The button id is the value stored in CIVILITE, so the order of the labels fixes the
        // meaning of 0, 1 and 2.
        RgCivilite->addButton(radio, position++);
        radios->addWidget(radio);
    }
    // idClicked comes from a user's click and not from setChecked, so showEvent can tick a radio
    // without writing to the row.
    connect(RgCivilite, &QButtonGroup::idClicked, this,
        [this](int choix) { ExecuterCommande([this, choix] { contact_.FieldByName(prefixe_ + QStringLiteral("CIVILITE")).SetAsInteger(choix); }); });
    // Up to ten digits and nothing else: 0612345678 is accepted, the same number typed with spaces
    // is not. An empty number passes.
    const QString numero = QStringLiteral("[0-9]{0,10}");
    EdInterlocuteur = edit("INTERLOCUTEUR", 50, "");
    EdFonction = edit("FONCTION", 50, "");
    EdCliMail = edit("MAIL", 100, "");
    const char* bullePrefixe = "Saisir le préfixe téléphonique, le premier caractère du préfixe doit être +";
    EdTelPref = edit("PREF_TEL", 5, bullePrefixe, QStringLiteral("[+1234567890]{0,5}"));
    EdCliTel = edit("TEL", 10,
        "Saisir le numéro de téléphone fixe, pour un numéro de téléphone en France, celui-ci doit commencer par 01,02,03,04,05,08 ou 09", numero);
    DBAdvEdit1 = edit(
        "FAX", 10, "Saisir le numéro de fax, pour un numéro de téléphone en France, celui-ci doit commencer par 01,02,03,04,05,08 ou 09", numero);
    EdPrefPort = edit("PREF_PORT", 5, bullePrefixe, QStringLiteral("[+0123456789]{0,5}"));
    EdCliPort = edit(
        "PORT", 10, "Saisir le numéro de téléphone portable, pour un numéro de téléphone en France, celui-ci doit commencer par 06 ou 07", numero);
    CbxEnvoiMail = new QCheckBox(this);
    DefinirLegende(CbxEnvoiMail, Genre.LibelleEnvoi);
    CbxEnvoiMail->setObjectName(QString::fromLatin1(Genre.CaseEnvoi));
    Liaison->Bind(CbxEnvoiMail, QString::fromLatin1(Genre.ColonneEnvoi));

    auto* champs = new QFormLayout;
    const auto telephone = [this, champs](const QString& libelle, QLineEdit* prefixe, QLineEdit* numeroTel) {
        auto* ligne = new QHBoxLayout;
        prefixe->setMaximumWidth(70);
        ligne->addWidget(prefixe);
        ligne->addWidget(numeroTel, 1);
        champs->addRow(libelle, ligne);
    };
    champs->addRow(QStringLiteral("Civilité *"), civilites);
    champs->addRow(QStringLiteral("Interlocuteur *"), EdInterlocuteur);
    champs->addRow(QStringLiteral("Fonction"), EdFonction);
    champs->addRow(QStringLiteral("Adresse e-mail"), EdCliMail);
    telephone(QStringLiteral("Téléphone Fixe"), EdTelPref, EdCliTel);
    champs->addRow(QStringLiteral("Fax"), DBAdvEdit1);
    telephone(QStringLiteral("Téléphone Port."), EdPrefPort, EdCliPort);
    champs->addRow(QString(), CbxEnvoiMail);

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnEnregistrer->setToolTip(QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler->setToolTip(QStringLiteral("Annuler votre saisie"));
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFicheContact::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFicheContact::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFicheContact::BtnFermerClick);
    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    bas->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(Lignes);
    page->addLayout(champs);
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 440});
}

TFicheContact::~TFicheContact()
{
    // The slot may already belong to a window opened later, which must keep it.
    if (vue_ == this)
        vue_ = nullptr;
}

void TFicheContact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read once here because the state no longer tells later: after a refused write
    // BtnEnregistrerClick puts a new contact in dsEdit.
    nouveau_ = contact_.State() == dsInsert;
    retenu_ = false;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the radios are cleared.
    RgCivilite->setExclusive(false);
    for (QAbstractButton* b : RgCivilite->buttons())
        b->setChecked(false);
    RgCivilite->setExclusive(true);
    // A value with no radio, such as -1, gives a null button: nothing is ticked and the focus goes
    // to the first radio.
    if (QAbstractButton* choix = RgCivilite->button(contact_.FieldByName(prefixe_ + QStringLiteral("CIVILITE")).AsInteger()))
        choix->setChecked(true);
    (RgCivilite->checkedButton() ? RgCivilite->checkedButton() : RgCivilite->buttons().front())->setFocus(Qt::OtherFocusReason);
    // Emptied first, so that a later showing does not add its values after the older ones.
    lus_.clear();
    for (const char* colonne : ValeursLues) {
        const QString nom = prefixe_ + QString::fromLatin1(colonne);
        lus_.emplace_back(nom, contact_.FieldByName(nom).Value());
    }
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFicheContact::MontrerControle(const QString&, const QString& Controle)
{
    // Controle is an object name given in the constructor; an unknown name does nothing. The page
    // is ignored, as the window has just one.
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFicheContact::BtnEnregistrerClick()
{
    // When the binder refuses the typed values, nothing is posted and the window stays open.
    if (!Liaison->UpdateRecord())
        return;
    // A row in neither edit nor insert has nothing to post, so the window closes as accepted.
    if (contact_.State() != dsEdit && contact_.State() != dsInsert) {
        accept();
        return;
    }
    if (ExecuterCommande([this] { contact_.Post(); }, contact_, cles_)) {
        accept();
        return;
    }
    // A write refused by the database leaves the contact in the cache: it stays open to be corrected.
    if (contact_.State() == dsBrowse && contact_.UpdatesPending()) {
        // Reached when Post went through but the row is still pending. retenu_ tells done that the
        // cache holds it, and Edit makes the fields writable again. A contact still in insert or
        // edit skips this and stays open as it is.
        retenu_ = true;
        contact_.Edit();
    }
}

void TFicheContact::RestaurerValeurs()
{
    // A new contact can also be in dsEdit after a refused write; it is left out because done drops
    // it whole.
    if (contact_.State() == dsEdit && !nouveau_)
        for (const auto& [colonne, valeur] : lus_)
            contact_.FieldByName(colonne).SetValue(valeur);
}

void TFicheContact::Abandonner()
{
    // Must come before reject, which ends in done and may delete the window along with lus_.
    RestaurerValeurs();
    reject();
}

void TFicheContact::done(int Resultat)
{
    // A new contact not saved, however the window is left, is dropped.
    if (Resultat != QDialog::Accepted && nouveau_) {
        // Cancel ends the entry under way; a row kept after a refused write is still in the cache,
        // so RevertRecord has to follow it.
        if (contact_.State() == dsInsert || contact_.State() == dsEdit)
            contact_.Cancel();
        if (retenu_)
            contact_.RevertRecord();
    }
    QDialog::done(Resultat);
}

void TFicheContact::BtnAnnulerClick()
{
    if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        Abandonner();
}

void TFicheContact::BtnFermerClick()
{
    Abandonner();
}

void TFicheContact::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape without asking; caught here, the key asks the same question as
    // Annuler.
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
