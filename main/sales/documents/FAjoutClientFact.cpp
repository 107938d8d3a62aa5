/*
 * Shows a modal window that edits the customer columns of the current document header directly,
 * together with the working contact set. The constructor builds the controls, then Ouvrir keeps a
 * copy of the header columns and contacts before anything is changed. Valider pushes the controls
 * into the header, has RefusClientSaisi judge it and either closes or returns to the faulty
 * control; Annuler writes the copy back. SIRET and the VAT number are the exception: they live in
 * plain edits and reach the caller only through AjoutClientFacture.
 */
#include "FAjoutClientFact.h"

#include "BoutonVerre.h"
#include "ClientSaisi.h"
#include "DataSetModel.h"
#include "FAjoutContactClientFact.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "MFactures.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDeriv.h"
#include "VclDerivControles.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The object names matter: BtnValiderClick finds the control to focus by the name RefusClientSaisi
// returns, so renaming one here breaks that return.
template <class T> T* Nomme(QWidget* Parent, const char* Nom)
{
    auto* w = new T(Parent);
    w->setObjectName(QString::fromLatin1(Nom));
    return w;
}

} // namespace

TFrmAjoutClientFact::TFrmAjoutClientFact(bool Nouveau, const QString& Siret, const QString& NumTVAIntra, QWidget* parent)
    : QDialog(parent)
    , Module(*MdFactures)
    , entete_(new TFieldBinder(&MdFactures->DsFactures, this))
{
    setObjectName(QStringLiteral("FrmAjoutClientFact"));
    setWindowTitle(QStringLiteral("Saisir les données du client"));
    Rouvrir(Module.QrCatJur);
    Rouvrir(Module.QrPays);

    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnToutEffacer = BoutonVerre(this, QStringLiteral("BtnToutEffacer"), QStringLiteral("Tout effacer"), GrisRepos, GrisSurvol,
        QStringLiteral("Effacer les données du client"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could press one
    // of them.
    for (QPushButton* b : {BtnValider, BtnAnnuler, BtnToutEffacer})
        b->setAutoDefault(false);
    connect(BtnValider, &QPushButton::clicked, this, [this] { Commande([this] { BtnValiderClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { Commande([this] { BtnAnnulerClick(); }); });
    connect(BtnToutEffacer, &QPushButton::clicked, this, [this] { Commande([this] { BtnToutEffacerClick(); }); });

    auto* colonnes = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Identite());
    gauche->addWidget(Adresse(false));
    colonnes->addLayout(gauche, 1);
    auto* droite = new QVBoxLayout;
    CbxAdrFact = Nomme<QCheckBox>(this, "CbxAdrFact");
    CbxAdrFact->setText(QStringLiteral("Autre adresse de facturation"));
    // Listens to clicked and not toggled, so the setChecked calls of Ouvrir and ActiverSaisie do
    // not empty the billing columns. CbxAdrInconnue is wired the same way for the head office.
    connect(CbxAdrFact, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { FacturationCochee(coche); }); });
    droite->addWidget(CbxAdrFact);
    droite->addWidget(Adresse(true));
    auto* numeros = new QFormLayout;
    EdSIRET = Nomme<QLineEdit>(this, "EdSIRET");
    // Limits typing to digits, up to 14 of them; a shorter number is accepted, even an empty one.
    EdSIRET->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), EdSIRET));
    EdSIRET->setMaxLength(14);
    EdNumTvaIntra = Nomme<QLineEdit>(this, "EdNumTvaIntra");
    EdNumTvaIntra->setMaxLength(20);
    numeros->addRow(QStringLiteral("SIRET"), EdSIRET);
    numeros->addRow(QStringLiteral("TVA Intra communautaire"), EdNumTvaIntra);
    droite->addLayout(numeros);
    droite->addStretch();
    colonnes->addLayout(droite, 1);

    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    bas->addStretch();
    for (QPushButton* b : {BtnToutEffacer, BtnValider, BtnAnnuler})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addLayout(colonnes);
    page->addWidget(Contacts(), 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {900, 580});

    // The numbers of a customer typed before are the caller's; a new one starts without.
    if (!Nouveau) {
        EdSIRET->setText(Siret);
        EdNumTvaIntra->setText(NumTVAIntra);
    }
    // Must come last: it ticks boxes, enables the controls listed by both Adresse calls and
    // updates the contact buttons, all of which have to exist.
    Commande([this, Nouveau] { Ouvrir(Nouveau); });
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmAjoutClientFact::~TFrmAjoutClientFact() = default;

QWidget* TFrmAjoutClientFact::Identite()
{
    auto* zone = new QWidget(this);
    auto* lignes = new QFormLayout(zone);
    lignes->setContentsMargins(0, 0, 0, 0);
    EdCatJur = ListeLiee(zone, QStringLiteral("EdCatJur"), &Module.DsCatJur, QStringLiteral("CODE_CIV"), QStringLiteral("LIB_CIV"),
        &Module.DsFactures, QStringLiteral("COD_CIV"));
    EdCatJur->SetLargeurLibelle(30);
    lignes->addRow(QStringLiteral("Catégorie juridique *"), EdCatJur);
    auto* civilites = Nomme<QGroupBox>(zone, "RgCivilite");
    auto* radios = new QHBoxLayout(civilites);
    radios->setContentsMargins(4, 0, 4, 0);
    RgCivilite = new QButtonGroup(this);
    int position = 0;
    // The order of the labels is stored data, because a button's id is its position: Aucune 0, Mle
    // 1, Mme 2, Mr 3. ChoisirCivilite writes that id into CIVILITE, Ouvrir finds the button again
    // by it, and CreerContact computes from it.
    for (const char* libelle : {"Aucune", "Mle", "Mme", "Mr"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), civilites);
        radio->setObjectName(QStringLiteral("RgCivilite%1").arg(position));
        RgCivilite->addButton(radio, position++);
        radios->addWidget(radio);
    }
    // Sent for the user's clicks only, so showing a stored civility does not write it back.
    connect(RgCivilite, &QButtonGroup::idClicked, this, [this](int choix) { Commande([this, choix] { ChoisirCivilite(choix); }); });
    lignes->addRow(QStringLiteral("Civilité *"), civilites);
    EdRaisoc = Nomme<QLineEdit>(zone, "EdRaisoc");
    EdRaisoc->setMaxLength(60);
    entete_->Bind(EdRaisoc, QStringLiteral("CLI_RAISOC"));
    lignes->addRow(QStringLiteral("Raison Sociale / Nom / Prénom *"), EdRaisoc);
    return zone;
}

// Builds either address group from one recipe. Columns take "_FACT" and most control names "Fact"
// for billing, and the controls gathered in siege_ or facturation_ are those enabled and disabled
// together later.
QWidget* TFrmAjoutClientFact::Adresse(bool EstFacturation)
{
    const QString suffixe = EstFacturation ? QStringLiteral("_FACT") : QString();
    const QString nom = EstFacturation ? QStringLiteral("Fact") : QString();
    auto* groupe = Nomme<QGroupBox>(this, EstFacturation ? "GbAdresseFact" : "GbAdresseSiege");
    groupe->setTitle(EstFacturation ? QStringLiteral("Adresse de facturation") : QStringLiteral("Adresse Siège social ou domicile"));
    auto* lignes = new QFormLayout(groupe);
    QList<QWidget*>& controles = EstFacturation ? facturation_ : siege_;
    TCompletionCodePostal& adresse = EstFacturation ? Facturation : Siege;
    const auto edit = [&](const char* base, const char* colonne, int longueur) {
        auto* e = new QLineEdit(groupe);
        e->setObjectName(QString::fromLatin1(base) + nom);
        e->setMaxLength(longueur);
        entete_->Bind(e, QString::fromLatin1(colonne) + suffixe);
        controles << e;
        return e;
    };
    lignes->addRow(QStringLiteral("Adresse *"), edit("EdAdresse1", "CLI_ADR1", 38));
    lignes->addRow(QString(), edit("EdAdresse2", "CLI_ADR2", 38));
    lignes->addRow(QStringLiteral("Lieu dit"), edit("EdLieuDit", "CLI_LIEU_DIT", 38));
    lignes->addRow(QStringLiteral("Boite Postale"), edit("EdBP", "CLI_BP", 15));
    const QString ville = QStringLiteral("CLI_VILLE") + suffixe;
    // Reads OldValue when the completion asks, not now, so it follows the record being edited at
    // that moment.
    adresse.VilleEnregistree = [this, ville] { return Module.TblFactures.FieldByName(ville).OldValue().toString(); };
    const TNomsAdresse noms = EstFacturation ? TNomsAdresse{"EdCPFact", "EdListCPFact", "EdVilleFact", "EdListVilleFact", "CbxForcerCPFact"}
                                             : TNomsAdresse{"EdCodePostal", "EdListCP", "EdVille", "EdListVille", "CbxForcerCP"};
    lignes->addRow(QStringLiteral("C.P. / Ville *"),
        adresse.Preparer(
            entete_, groupe, QStringLiteral("CLI_CP") + suffixe, ville, noms, {}, {&Module.QrRechCP, &Module.QrListeVille, &Module.QrCodePostaux},
            [this](const std::function<void()>& Action) { Commande(Action); }, [this] { return !quitte_; }));
    // The label is also the key, so the header stores the country's name and not a code.
    auto* pays = ListeLiee(groupe, QStringLiteral("EdPays") + nom, &Module.DsPays, QStringLiteral("LIB_PAYS"), QStringLiteral("LIB_PAYS"),
        &Module.DsFactures, QStringLiteral("CLI_PAYS") + suffixe);
    lignes->addRow(QStringLiteral("Pays"), pays);
    controles << adresse.Controles << pays;
    (EstFacturation ? EdPaysFact : EdPays) = pays;
    if (EstFacturation)
        return groupe;
    // Kept out of siege_ on purpose: ticking it disables that list, and the box would then disable
    // itself with no way to untick it.
    CbxAdrInconnue = Nomme<QCheckBox>(groupe, "CbxAdrInconnue");
    CbxAdrInconnue->setText(QStringLiteral("Adresse inconnue"));
    connect(CbxAdrInconnue, &QCheckBox::clicked, this, [this](bool coche) { Commande([this, coche] { AdresseInconnueCochee(coche); }); });
    lignes->addRow(QString(), CbxAdrInconnue);
    return groupe;
}

QWidget* TFrmAjoutClientFact::Contacts()
{
    auto* groupe = Nomme<QGroupBox>(this, "GbContacts");
    groupe->setTitle(QStringLiteral("Liste des contacts clients"));
    auto* modele = new DataSetModel(&Module.CdsContactCli, this);
    modele->SetColumns({QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_FONCTION"), QStringLiteral("CLI_MAIL"), QStringLiteral("CLI_TEL"),
                           QStringLiteral("CLI_FAX"), QStringLiteral("CLI_PORT")},
        {QStringLiteral("Interlocuteur"), QStringLiteral("Fonction"), QStringLiteral("Mail"), QStringLiteral("Téléphone"), QStringLiteral("Fax"),
            QStringLiteral("Portable")});
    DbgContacts = new TGrille(QStringLiteral("DbgContacts"), &Module.CdsContactCli, modele, groupe);
    DbgContacts->setMinimumHeight(90);
    Navigation = new TNavigation(&Module.CdsContactCli, groupe);
    connect(DbgContacts, &QTableView::doubleClicked, this, [this] {
        // A double click on an empty grid creates the first contact instead of doing nothing.
        Commande([this] { Module.CdsContactCli.IsEmpty() ? CreerContact() : ModifierContact(); });
        MajBoutonsContacts();
    });
    BtnCreerContact = BoutonVerre(groupe, QStringLiteral("BtnCreerContact"), QStringLiteral("Créer    Contact"), RougeRepos, RougeSurvol);
    BtnModifierContact = BoutonVerre(groupe, QStringLiteral("BtnModifierContact"), QStringLiteral("Modifier Contact"), GrisRepos, GrisSurvol);
    BtnSupprimerContact = BoutonVerre(groupe, QStringLiteral("BtnSupprimerContact"), QStringLiteral("Supprimer Contact"), GrisRepos, GrisSurvol);
    // The button only triggers the action, so mouse and shortcut share one path. Disabling the
    // button does not disable the action, which is why ModifierContact and SupprimerContact test
    // for an empty set themselves.
    const auto action = [this](const char* nom, QPushButton* bouton, const QKeySequence& touche, void (TFrmAjoutClientFact::*methode)()) {
        auto* a = new QAction(bouton->text(), this);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(touche);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, methode] {
            Commande([this, methode] { (this->*methode)(); });
            // Run after Commande returns, once the contact has been added, changed or deleted.
            MajBoutonsContacts();
        });
        connect(bouton, &QPushButton::clicked, a, &QAction::trigger);
    };
    action("ActCreerContact", BtnCreerContact, QKeySequence(Qt::CTRL | Qt::Key_Insert), &TFrmAjoutClientFact::CreerContact);
    action("ActModifierContact", BtnModifierContact, QKeySequence(Qt::CTRL | Qt::Key_M), &TFrmAjoutClientFact::ModifierContact);
    action("ActSupprimerContact", BtnSupprimerContact, QKeySequence(Qt::CTRL | Qt::Key_Delete), &TFrmAjoutClientFact::SupprimerContact);
    auto* boutons = new QVBoxLayout;
    for (QPushButton* b : {BtnCreerContact, BtnModifierContact, BtnSupprimerContact}) {
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    boutons->addWidget(Navigation);
    boutons->addStretch();
    auto* ligne = new QHBoxLayout(groupe);
    ligne->addWidget(DbgContacts, 1);
    ligne->addLayout(boutons);
    return groupe;
}

// Buttons, boxes, shortcuts and the postcode completion all run their work through here, so a new
// handler should do the same.
void TFrmAjoutClientFact::Commande(const std::function<void()>& Action)
{
    ExecuterCommande(Action, Module.TblFactures, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
}

void TFrmAjoutClientFact::Ouvrir(bool Nouveau)
{
    TDataSet& entete = Module.TblFactures;
    MettreEnEdition(entete);
    // The copy for Annuler is taken before EffacerClientSaisi or ChargerContactsClient can replace
    // anything. CLI_CODE is added by hand because ColonnesClientSaisi does not hold it, while
    // clearing empties it.
    lus_.clear();
    for (const QString& colonne : QStringList{QStringLiteral("CLI_CODE")} + ColonnesClientSaisi)
        lus_.emplace_back(colonne, entete.FieldByName(colonne).Value());
    contactsLus_ = LireContacts(Module.CdsContactCli);
    Siege.MontrerEdits();
    if (Nouveau) {
        EffacerClientSaisi(Module);
        ActiverSaisie();
        return;
    }
    // A value that matches none of the ids 0 to 3 gives no button; the group then stays unchecked
    // and Valider will ask for a civility.
    if (QAbstractButton* civilite = RgCivilite->button(Champ(entete, "CIVILITE").AsInteger()))
        civilite->setChecked(true);
    // The "unknown" box has no column of its own, so its state is deduced from the three address
    // lines being blank.
    const bool sansAdresse = SansLignes(entete, AdresseSiegeSaisie);
    CbxAdrInconnue->setChecked(sansAdresse);
    for (QWidget* w : siege_)
        w->setEnabled(!sansAdresse);
    AfficherPaire(Siege);
    const bool facturation = Champ(entete, "CLI_ADR_FACT").AsInteger() != 0;
    CbxAdrFact->setChecked(facturation);
    for (QWidget* w : facturation_)
        w->setEnabled(facturation);
    AfficherPaire(Facturation);
    const QString code = Champ(entete, "CLI_CODE").AsString();
    // Contacts are read from the database only for a customer with a code. One typed earlier has
    // none yet, and the contacts typed with it stay as they are.
    if (!code.isEmpty())
        ChargerContactsClient(Module, code);
    MajBoutonsContacts();
}

// A postcode and town found together in the table count as resolved. Any other pair gets its force
// box ticked, so that an address accepted earlier can be shown and validated again without being
// retyped.
void TFrmAjoutClientFact::AfficherPaire(TCompletionCodePostal& Adresse)
{
    const TDataSet& entete = Module.TblFactures;
    const bool connue
        = PaireCodePostalConnue(Module, entete.FieldByName(Adresse.ColonneCP).AsString(), entete.FieldByName(Adresse.ColonneVille).AsString());
    Adresse.Forcer->setChecked(!connue);
    Adresse.Resolu = connue;
    // The pair is already in the edits, so the choice lists stay hidden until a new search needs
    // them.
    Adresse.ListeCP->hide();
    Adresse.ListeVille->hide();
}

void TFrmAjoutClientFact::ActiverSaisie()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop. Afterwards checkedId() is -1 and the user has to choose again.
    RgCivilite->setExclusive(false);
    for (QAbstractButton* b : RgCivilite->buttons())
        b->setChecked(false);
    RgCivilite->setExclusive(true);
    for (QCheckBox* c : {CbxAdrInconnue, Siege.Forcer, Facturation.Forcer, CbxAdrFact})
        c->setChecked(false);
    Siege.Resolu = false;
    Facturation.Resolu = false;
    for (QWidget* w : siege_)
        w->setEnabled(true);
    // Billing starts disabled to match its box, which has just been unticked.
    for (QWidget* w : facturation_)
        w->setEnabled(false);
    Siege.MontrerEdits();
    Facturation.MontrerEdits();
    MajBoutonsContacts();
}

void TFrmAjoutClientFact::ChoisirCivilite(int Choix)
{
    MettreEnEdition(Module.TblFactures);
    Champ(Module.TblFactures, "CIVILITE").SetAsInteger(Choix);
}

// Ticking empties the head-office columns at once. Unticking only enables the controls again: the
// old address does not come back, except through Annuler.
void TFrmAjoutClientFact::AdresseInconnueCochee(bool Coche)
{
    if (Coche) {
        MettreEnEdition(Module.TblFactures);
        for (const QString& colonne : AdresseSiegeSaisie)
            Module.TblFactures.FieldByName(colonne).SetAsString({});
    }
    for (QWidget* w : siege_)
        w->setEnabled(!Coche);
}

// Handles the columns and controls only. The flag CLI_ADR_FACT is written on Valider, by
// RefusClientSaisi, from the state of the box.
void TFrmAjoutClientFact::FacturationCochee(bool Coche)
{
    MettreEnEdition(Module.TblFactures);
    if (!Coche)
        for (const QString& colonne : AdresseFacturationSaisie)
            Module.TblFactures.FieldByName(colonne).SetAsString({});
    for (QWidget* w : facturation_)
        w->setEnabled(Coche);
}

// The data goes first, then the controls, which ActiverSaisie sets to the state of a new entry.
void TFrmAjoutClientFact::BtnToutEffacerClick()
{
    EffacerClientSaisi(Module);
    ActiverSaisie();
}

void TFrmAjoutClientFact::BtnValiderClick()
{
    // The checks read the header's columns and not the controls, so text still being typed has to
    // be written there first. If that fails the window stays open.
    if (!entete_->UpdateRecord())
        return;
    // "Aucune" has id 0 and counts as a choice; only -1, no button checked, is refused.
    const TEtatClientSaisi etat{
        RgCivilite->checkedId() >= 0, CbxAdrInconnue->isChecked(), Siege.Forcee(), CbxAdrFact->isChecked(), Facturation.Forcee()};
    const QString refus = RefusClientSaisi(Module.TblFactures, etat);
    if (refus.isEmpty()) {
        accept();
        return;
    }
    // The civility goes back to its first choice, its box taking no focus.
    if (refus == QLatin1String("RgCivilite"))
        FocusControle(RgCivilite->buttons().front());
    else if (auto* controle = findChild<QWidget*>(refus))
        FocusControle(controle);
}

// Restores the header columns one by one, CLI_CODE included, so the document points to its former
// customer again. The header is left in edit.
void TFrmAjoutClientFact::BtnAnnulerClick()
{
    TDataSet& entete = Module.TblFactures;
    MettreEnEdition(entete);
    for (const auto& [colonne, valeur] : lus_)
        entete.FieldByName(colonne).SetValue(valeur);
    // The contacts go back to those of the opening: one cancelled is not created with the customer.
    RemettreContacts(Module, contactsLus_);
    reject();
}

void TFrmAjoutClientFact::CreerContact()
{
    TClientDataSet& contacts = Module.CdsContactCli;
    // Read before Append, after which the set would no longer tell whether this is the first
    // contact.
    const bool premier = contacts.IsEmpty();
    contacts.Append();
    // The first contact of a person is the person.
    const int civilite = RgCivilite->checkedId();
    // Leaves out both -1 (nothing chosen) and 0 ("Aucune"), as neither says the customer is a
    // person. The contact's own scale starts one lower: Mme, id 2 here, is stored as 1.
    if (premier && civilite > 0) {
        Champ(contacts, "CLI_INTERLOCUTEUR").SetAsString(Champ(Module.TblFactures, "CLI_RAISOC").AsString());
        Champ(contacts, "CLI_CIVILITE").SetAsInteger(civilite - 1);
        Champ(contacts, "ENVOI_FACT").SetAsString(oui);
    }
    // The contact window opens on the record just appended and not yet posted.
    CreerFicheSelect(FrmAjoutContactClientFact);
}

void TFrmAjoutClientFact::ModifierContact()
{
    if (Module.CdsContactCli.IsEmpty())
        return;
    Module.CdsContactCli.Edit();
    CreerFicheSelect(FrmAjoutContactClientFact);
}

void TFrmAjoutClientFact::SupprimerContact()
{
    if (Module.CdsContactCli.IsEmpty())
        return;
    // The question depends on a setting; when it is off, or no settings are loaded, the contact is
    // deleted at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Etes vous certain de vouloir supprimer cet enregistrement ?")))
        return;
    Module.CdsContactCli.Delete();
}

// Called after each contact command and after each opening or clearing, since these change the set
// without the buttons following by themselves.
void TFrmAjoutClientFact::MajBoutonsContacts()
{
    const bool rangs = !Module.CdsContactCli.IsEmpty();
    BtnModifierContact->setEnabled(rangs);
    BtnSupprimerContact->setEnabled(rangs);
    Navigation->MajNavigation();
}

QString TFrmAjoutClientFact::Siret() const
{
    return EdSIRET->text();
}

QString TFrmAjoutClientFact::NumTVAIntra() const
{
    return EdNumTvaIntra->text();
}

void TFrmAjoutClientFact::keyPressEvent(QKeyEvent* event)
{
    // Left to QDialog, Escape would only call reject() and the typed values would stay in the
    // header.
    if (event->key() == Qt::Key_Escape) {
        Commande([this] { BtnAnnulerClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmAjoutClientFact::done(int Resultat)
{
    // accept() and reject() both end here. The flag goes up before the base class hides the
    // window, so the postcode completion, which tests it, already knows the window is closing.
    quitte_ = true;
    QDialog::done(Resultat);
}

// Siret and NumTVAIntra change only when the entry is accepted. The rest of the customer is not
// returned: it stays in the document header and the contact set.
bool AjoutClientFacture(bool Nouveau, QString& Siret, QString& NumTVAIntra)
{
    TFrmAjoutClientFact fiche(Nouveau, Siret, NumTVAIntra);
    if (fiche.exec() != QDialog::Accepted)
        return false;
    Siret = fiche.Siret();
    NumTVAIntra = fiche.NumTVAIntra();
    return true;
}
