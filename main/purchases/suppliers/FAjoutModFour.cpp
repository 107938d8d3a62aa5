/*
 * Edits one supplier with its address, telephone numbers and contacts, on the datasets of
 * MdFournisseur, which must exist before the card is built. Three binders link the edits to the
 * supplier, address and telephone records, while the lookup boxes write through their own data
 * source. Saving pushes the binders' pending texts and then has the module write everything;
 * leaving in another way ends in done, which has the module revert. Contacts go through three
 * actions shared by buttons, shortcuts and the grid's double-click.
 */
#include "FAjoutModFour.h"

#include "BoutonVerre.h"
#include "CompletionAdresse.h"
#include "ConditionsRecherche.h"
#include "DataSetModel.h"
#include "FAjoutModCatJur.h"
#include "RegistreFenetres.h"
#include "FSaisieContactFou.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "MFournisseur.h"
#include "Messages.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString FOU_CODE = QStringLiteral("FOU_CODE");

// The object name is more than a label: MontrerControle finds a control by it, so renaming one can
// break that search.
template <class T> T* Nomme(QWidget* Parent, const char* Nom)
{
    auto* w = new T(Parent);
    w->setObjectName(QString::fromLatin1(Nom));
    return w;
}

// Binds the edit to one column of the binder's record; the length keeps the typed text within the
// given limit.
QLineEdit* Edit(QWidget* Parent, const char* Nom, TFieldBinder* Binder, const char* Colonne, int Longueur)
{
    auto* e = Nomme<QLineEdit>(Parent, Nom);
    e->setMaxLength(Longueur);
    Binder->Bind(e, QString::fromLatin1(Colonne));
    return e;
}

// The edit is the validator's parent, so both are destroyed together.
void Chiffres(QLineEdit* Edit, const QString& Motif)
{
    Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(Motif), Edit));
}

// Two sources meet here: Liste supplies the rows to choose from, shown by Affiche, and the Cle of
// the chosen row goes to Champ in Source. For the legal category, LIB_CIV is shown and CODE_CIV is
// stored in COD_CIV.
TSDBLookupComboBox* Liste(
    QWidget* Parent, const char* Nom, TDataSource* Liste, const char* Cle, const char* Affiche, TDataSource* Source, const char* Champ)
{
    auto* combo = Nomme<TSDBLookupComboBox>(Parent, Nom);
    combo->SetListSource(Liste);
    combo->SetKeyField(QString::fromLatin1(Cle));
    combo->SetListField(QString::fromLatin1(Affiche));
    combo->SetDataSource(Source);
    combo->SetDataField(QString::fromLatin1(Champ));
    return combo;
}

// The layout has no parent yet; the form or box it is added to takes it over.
QHBoxLayout* Ligne(std::initializer_list<QWidget*> Controles)
{
    auto* ligne = new QHBoxLayout;
    for (QWidget* w : Controles)
        ligne->addWidget(w);
    return ligne;
}

} // namespace

TFrmAjoutModFour::TFrmAjoutModFour(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAjoutModFour"));
    setWindowTitle(QStringLiteral("Fournisseurs"));
    // The card deletes itself once closed, so a pointer to it must not be kept beyond that; the
    // destructor clears the two shared ones.
    setAttribute(Qt::WA_DeleteOnClose);
    TMdFournisseur& m = *MdFournisseur;
    m.OuvrirFicheFournisseur();
    fournisseur_ = new TFieldBinder(&m.DsFournisseur, this);
    adresse_ = new TFieldBinder(&m.DsFouAdr, this);
    telephone_ = new TFieldBinder(&m.DsFouTel, this);
    // Gives the module a way back to this card, until the destructor withdraws it.
    m.Vue = this;
    FrmAjoutModFour = this;

    auto* identite = new QFormLayout;
    EdCode = Edit(this, "EdCode", fournisseur_, "FOU_CODE", 7);
    // The code is shown but cannot be typed here.
    EdCode->setReadOnly(true);
    identite->addRow(QStringLiteral("Code Fournisseur"), EdCode);
    EdCatJur = Liste(this, "EdCatJur", &m.DsCatJur, "CODE_CIV", "LIB_CIV", &m.DsFournisseur, "COD_CIV");
    BtnAjoutCatJur = BoutonVerre(this, QStringLiteral("BtnAjoutCatJur"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    connect(BtnAjoutCatJur, &QPushButton::clicked, this, [this] { Commande([this] { AjouterCatJur(); }); });
    auto* catJur = Ligne({EdCatJur, BtnAjoutCatJur});
    // The box takes the spare width and the button keeps its own.
    catJur->setStretch(0, 1);
    identite->addRow(QStringLiteral("Cat. Juridique *"), catJur);
    EdRaisoc = Edit(this, "EdRaisoc", fournisseur_, "FOU_RAISOC", 60);
    identite->addRow(QStringLiteral("Raison Sociale *"), EdRaisoc);

    auto* adresse = Nomme<QGroupBox>(this, "GbAdresse");
    auto* lignes = new QFormLayout(adresse);
    EdAdresseLig1 = Edit(adresse, "EdAdresseLig1", adresse_, "FOU_ADR1", 38);
    EdAdresseLig2 = Edit(adresse, "EdAdresseLig2", adresse_, "FOU_ADR2", 38);
    EdLieuDit = Edit(adresse, "EdLieuDit", adresse_, "FOU_LIEU_DIT", 38);
    EdBP = Edit(adresse, "EdBP", adresse_, "FOU_BP", 10);
    EdCodePostal = Edit(adresse, "EdCodePostal", adresse_, "FOU_CP", 10);
    EdVille = Edit(adresse, "EdVille", adresse_, "FOU_VILLE", 54);
    EdListCP = Nomme<QComboBox>(adresse, "EdListCP");
    EdListVille = Nomme<QComboBox>(adresse, "EdListVille");
    CbxForcerCP = Nomme<QCheckBox>(adresse, "CbxForcerCP");
    CbxForcerCP->setText(QStringLiteral("Forcer CP/Ville"));
    adresse_->Bind(CbxForcerCP, QStringLiteral("ADR_FORCEE"));
    EdPays = Liste(adresse, "EdPays", &m.DsPays, "LIB_PAYS", "LIB_PAYS", &m.DsFouAdr, "FOU_PAYS");
    CbxAdrInconnue = Nomme<QCheckBox>(adresse, "CbxAdrInconnue");
    CbxAdrInconnue->setText(QStringLiteral("Adresse inconnue"));
    adresse_->Bind(CbxAdrInconnue, QStringLiteral("ADR_INCONNUE"));
    // clicked comes only from the user, unlike toggled, so loading a record whose box is ticked
    // does not run the command.
    connect(CbxAdrInconnue, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { AdresseInconnueCochee(coche); }); });
    lignes->addRow(QStringLiteral("Adresse *"), EdAdresseLig1);
    lignes->addRow(QString(), EdAdresseLig2);
    lignes->addRow(QStringLiteral("Lieu dit"), EdLieuDit);
    lignes->addRow(QStringLiteral("B.P."), EdBP);
    // Each edit has its list directly below it: postal code in column 0, town in column 1, with
    // the forcing box beside them.
    auto* cpVille = new QGridLayout;
    cpVille->addWidget(EdCodePostal, 0, 0);
    cpVille->addWidget(EdListCP, 1, 0);
    cpVille->addWidget(EdVille, 0, 1);
    cpVille->addWidget(EdListVille, 1, 1);
    cpVille->addWidget(CbxForcerCP, 0, 2);
    lignes->addRow(QStringLiteral("C.P. / Ville *"), cpVille);
    lignes->addRow(QStringLiteral("Pays"), EdPays);
    lignes->addRow(QString(), CbxAdrInconnue);
    // CbxAdrInconnue is left out on purpose: disabled with the others, it could not be unticked
    // again.
    controlesAdresse_ = {EdAdresseLig1, EdAdresseLig2, EdLieuDit, EdBP, EdCodePostal, EdListCP, EdVille, EdListVille, CbxForcerCP, EdPays};
    Adresse = new TCompletionAdresse(m.TblFouAdr, *adresse_, {m.QrRechCP, m.QrListeVille, m.QrCodePostaux},
        {EdCodePostal, EdListCP, EdVille, EdListVille, "FOU_CP", "FOU_VILLE", true, false, CbxForcerCP}, this);
    // toggled rather than clicked, so the display also follows when the binder changes the box.
    connect(CbxForcerCP, &QCheckBox::toggled, this, [this] { Adresse->MontrerEdits(); });

    auto* complements = new QFormLayout;
    EdActivite = Edit(this, "EdActivite", fournisseur_, "FOU_ACTIVITE", 60);
    complements->addRow(QStringLiteral("Activité"), EdActivite);
    // Each row holds the caption, then the object name and column of the prefix, then those of the
    // number. The second one makes EdPrefFax on FOU_PREF_FAX and EdFax on FOU_FAX. Keep this
    // order: the loop reads the cells by position.
    const char* const telephones[][5] = {{"Tél. Fixe", "EdPrefTel", "FOU_PREF_TEL", "EdTelFixe", "FOU_TEL_FIXE"},
        {"Fax", "EdPrefFax", "FOU_PREF_FAX", "EdFax", "FOU_FAX"}, {"Port.", "EdPrefPort", "FOU_PREF_PORT", "EdPort", "FOU_PORT"}};
    for (const auto& t : telephones) {
        auto* prefixe = Edit(this, t[1], telephone_, t[2], 5);
        // Up to five digits or plus signs, such as "+33"; the number takes up to ten digits
        // without spaces, such as "0612345678". Both may stay empty.
        Chiffres(prefixe, QStringLiteral("[+0-9]{0,5}"));
        auto* numero = Edit(this, t[3], telephone_, t[4], 10);
        Chiffres(numero, QStringLiteral("[0-9]{0,10}"));
        auto* ligne = Ligne({prefixe, numero});
        ligne->setStretch(1, 1);
        complements->addRow(QString::fromUtf8(t[0]), ligne);
    }
    EdSiteWeb = Edit(this, "EdSiteWeb", fournisseur_, "FOU_SITE_WEB", 40);
    complements->addRow(QStringLiteral("Site Web"), EdSiteWeb);
    EdModePaiement = Liste(this, "EdModePaiement", &m.DsTypePaiement, "PAIEMENT", "PAIEMENT", &m.DsFournisseur, "DF_TYPE_PAIEMENT");
    BtnAjoutModePai = BoutonVerre(this, QStringLiteral("BtnAjoutModePai"), QStringLiteral("+"), GrisRepos, GrisSurvol);
    connect(BtnAjoutModePai, &QPushButton::clicked, this, [this] { Commande([this] { AjouterModePai(); }); });
    auto* mode = Ligne({EdModePaiement, BtnAjoutModePai});
    mode->setStretch(0, 1);
    complements->addRow(QStringLiteral("Mode paiement *"), mode);

    auto* source = new DataSetModel(&m.TblContactFou, this);
    // Columns and titles are paired by position, so a column added to one list needs its title at
    // the same place in the other.
    source->SetColumns({QStringLiteral("FOU_INTERLOCUTEUR"), QStringLiteral("FOU_FONCTION"), QStringLiteral("FOU_MAIL"), QStringLiteral("FOU_TEL"),
                           QStringLiteral("FOU_PORT")},
        {QStringLiteral("Interlocuteur"), QStringLiteral("Fonction"), QStringLiteral("Mail"), QStringLiteral("Tél. Fixe"),
            QStringLiteral("Portable")});
    DbgContact = new TGrille(QStringLiteral("DbgContact"), &m.TblContactFou, source, this);
    DbgContact->DimensionnerColonnes();
    Navigation = new TNavigation(&m.TblContactFou, this);
    // A click can change the current contact, so the navigation buttons are brought up to date.
    connect(DbgContact, &QTableView::clicked, this, &TFrmAjoutModFour::MajBoutonsNavigation);
    // Goes through the actions to get the same error handling and refresh as the buttons. The
    // actions are created further down; the lambda reads the members only when the double-click
    // comes.
    connect(DbgContact, &QTableView::doubleClicked, this, [this] {
        if (MdFournisseur->TblContactFou.IsEmpty())
            ActCreerContact->trigger();
        else
            ActModifierContact->trigger();
    });
    for (QPushButton* bouton : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(bouton, &QPushButton::clicked, this, &TFrmAjoutModFour::MajBoutonsNavigation);

    BtnCreerContact = BoutonVerre(this, QStringLiteral("BtnCreerContact"), QStringLiteral("Créer      Contact"), RougeRepos, RougeSurvol);
    BtnModifierContact = BoutonVerre(this, QStringLiteral("BtnModifierContact"), QStringLiteral("Modifier       Contact"), GrisRepos, GrisSurvol);
    BtnSupprimerContact = BoutonVerre(this, QStringLiteral("BtnSupprimerContact"), QStringLiteral("Supprimer Contact"), GrisRepos, GrisSurvol);
    // Makes one action for a contact command and lets the button trigger it, so mouse and shortcut
    // follow one path and a disabled action stops both. addAction on the card is what makes the
    // shortcut work there. The buttons are refreshed after the command because it may have added
    // the first contact or removed the last. The command is captured by value, as the parameter is
    // gone by the time the action fires.
    const auto action = [this](const char* nom, QPushButton* bouton, const QKeySequence& touche, void (TFrmAjoutModFour::*commande)()) {
        auto* a = new QAction(bouton->text(), this);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(touche);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, commande] {
            Commande([this, commande] { (this->*commande)(); });
            ActiverBoutons();
            MajBoutonsNavigation();
        });
        connect(bouton, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    ActCreerContact = action("ActCreerContact", BtnCreerContact, QKeySequence(Qt::CTRL | Qt::Key_Insert), &TFrmAjoutModFour::CreerContact);
    ActModifierContact = action("ActModifierContact", BtnModifierContact, QKeySequence(Qt::CTRL | Qt::Key_M), &TFrmAjoutModFour::ModifierContact);
    ActSupprimerContact
        = action("ActSupprimerContact", BtnSupprimerContact, QKeySequence(Qt::CTRL | Qt::Key_Delete), &TFrmAjoutModFour::SupprimerContact);

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAjoutModFour::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModFour::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmAjoutModFour::BtnFermerClick);

    auto* haut = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addLayout(identite);
    gauche->addWidget(adresse);
    haut->addLayout(gauche, 1);
    haut->addLayout(complements, 1);
    auto* contacts = Ligne({Navigation});
    contacts->addStretch();
    for (QPushButton* b : {BtnCreerContact, BtnModifierContact, BtnSupprimerContact})
        contacts->addWidget(b);
    auto* bas = Ligne({new QLabel(QStringLiteral("* Champs obligatoires"), this)});
    bas->addStretch();
    for (QPushButton* b : {BtnFermer, BtnAnnuler, BtnEnregistrer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(haut);
    page->addWidget(DbgContact, 1);
    page->addLayout(contacts);
    page->addLayout(bas);
    Adresse->MontrerEdits();
    TaillerFenetre(*this, {900, 620});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmAjoutModFour::~TFrmAjoutModFour()
{
    // Each pointer is cleared only if it still designates this card, so another card opened since
    // is not forgotten. The null test allows the card to be destroyed when no module is set.
    if (MdFournisseur && MdFournisseur->Vue == this)
        MdFournisseur->Vue = nullptr;
    if (FrmAjoutModFour == this)
        FrmAjoutModFour = nullptr;
}

// Common path of the card's commands: the action runs under ExecuterCommande, with the supplier
// dataset and its key column as context.
void TFrmAjoutModFour::Commande(const std::function<void()>& Action)
{
    ExecuterCommande(Action, MdFournisseur->TblFournisseur, {FOU_CODE});
}

// Sets the state that depends on the records when the card appears: buttons, navigation, address
// edits and focus.
void TFrmAjoutModFour::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ActiverBoutons();
    MajBoutonsNavigation();
    Adresse->MontrerEdits();
    EdCatJur->setFocus(Qt::OtherFocusReason);
    // Only "T" disables the address: "F", an empty or a null value leaves it open to typing.
    ActiverAdresse(MdFournisseur->TblFouAdr.FieldByName(QStringLiteral("ADR_INCONNUE")).AsString() != QStringLiteral("T"));
}

void TFrmAjoutModFour::ActiverAdresse(bool Active)
{
    for (QWidget* w : controlesAdresse_)
        w->setEnabled(Active);
}

// The module comes first: if it throws, the controls keep their state. A ticked box passes true to
// the module and false to ActiverAdresse.
void TFrmAjoutModFour::AdresseInconnueCochee(bool Coche)
{
    MdFournisseur->AdresseInconnue(Coche);
    ActiverAdresse(!Coche);
}

// Active is tested first, so a dataset not yet opened counts as having no contact. Buttons and
// actions are both disabled, since a shortcut reaches the action without passing by the button.
void TFrmAjoutModFour::ActiverBoutons()
{
    const TSQuery& contacts = MdFournisseur->TblContactFou;
    const bool presents = contacts.Active() && !contacts.IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{BtnModifierContact, BtnSupprimerContact})
        w->setEnabled(presents);
    ActModifierContact->setEnabled(presents);
    ActSupprimerContact->setEnabled(presents);
}

void TFrmAjoutModFour::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

// Looks the control up by object name among the card's descendants; an unknown name does nothing.
// The first argument is not used.
void TFrmAjoutModFour::MontrerControle(const QString&, const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

// Expects the contact dataset to be already in insertion or edit, which the two callers see to.
void TFrmAjoutModFour::OuvrirContact()
{
    CreerFicheSelect(FrmSaisieContactFou);
}

void TFrmAjoutModFour::CreerContact()
{
    // The new row exists before the window opens, so the window has a record to work on.
    MdFournisseur->TblContactFou.Append();
    OuvrirContact();
}

void TFrmAjoutModFour::ModifierContact()
{
    // There is no row to edit in an empty list, so the window is not opened at all.
    if (MdFournisseur->TblContactFou.IsEmpty())
        return;
    MdFournisseur->TblContactFou.Edit();
    OuvrirContact();
}

void TFrmAjoutModFour::SupprimerContact()
{
    TSQuery& contacts = MdFournisseur->TblContactFou;
    if (contacts.IsEmpty())
        return;
    // The question is asked only when the settings exist and require it; without settings the
    // contact is deleted at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir supprimer ce contact ?")))
        return;
    contacts.Delete();
}

// The lookup is closed and opened again to read a category just added. This is done without asking
// how the other window ended, so a cancelled entry costs only one more read.
void TFrmAjoutModFour::AjouterCatJur()
{
    AjouterCategorieJuridique(this);
    MdFournisseur->QrCatJur.Close();
    MdFournisseur->QrCatJur.Open();
    EdCatJur->setFocus();
}

// Same sequence as AjouterCatJur, for the payment modes: entry window, fresh lookup, focus back on
// the box.
void TFrmAjoutModFour::AjouterModePai()
{
    Fenetres::AjouterModePaiement(this);
    MdFournisseur->QrTypePaiement.Close();
    MdFournisseur->QrTypePaiement.Open();
    EdModePaiement->setFocus();
}

// A text still being typed reaches its record only through UpdateRecord, so the three binders are
// flushed before the module writes. The first refusal stops the save with the card still open.
void TFrmAjoutModFour::BtnEnregistrerClick()
{
    for (TFieldBinder* binder : {fournisseur_, adresse_, telephone_})
        if (!binder->UpdateRecord())
            return;
    if (ExecuterCommande([] { MdFournisseur->EnregistrerFournisseur(); }, MdFournisseur->TblFournisseur, {FOU_CODE})) {
        // Set before accept, because accept leads to done, which would otherwise revert the
        // supplier just saved. When the write fails neither line runs, and the user can correct
        // the card and try again.
        enregistre_ = true;
        accept();
    }
}

// Asks for confirmation when the settings require it, unlike BtnFermerClick, which leaves at once.
// Both end in reject, and so in the revert made by done.
void TFrmAjoutModFour::BtnAnnulerClick()
{
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation() && !MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        return;
    reject();
}

void TFrmAjoutModFour::BtnFermerClick()
{
    reject();
}

void TFrmAjoutModFour::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject directly on Escape; taking the key here keeps the confirmation
    // question.
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// accept, reject and the window's close box all pass through here. The revert comes before the
// base call, while the card is still in place.
void TFrmAjoutModFour::done(int Resultat)
{
    // Every way out but a save reverts what the card holds, a save whose write failed included.
    if (!enregistre_)
        MdFournisseur->AnnulerFournisseur();
    QDialog::done(Resultat);
}

void AjouterFournisseur(QWidget* Appelant)
{
    // The module lives for this call only and is destroyed on return, whichever way the card
    // ended.
    const std::unique_ptr<TMdFournisseur> module(new TMdFournisseur(Appelant));
    // Opens the suppliers without search conditions and starts a new row, so that the card finds
    // one to fill in. If either step fails, pret is false and no card is shown.
    const bool pret = ExecuterCommande([&module] {
        module->OuvrirFournisseurs(TConditionsRecherche());
        module->TblFournisseur.Append();
    });
    if (pret)
        CreerFicheSelect(FrmAjoutModFour);
}
