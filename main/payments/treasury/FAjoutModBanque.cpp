/*
 * Builds the entry screen of a treasury account and binds its controls to the current row of
 * MdBanque, which must already be in insert or edit state. Showing the screen fills the bank and
 * category lists. Leaving the postcode or the town starts a lookup that writes the pair when one
 * row matches, or swaps the counterpart field for a list when several do. The flag choisi_ links
 * these handlers: set by a match, cleared by typing, it stops one field from looking up again what
 * the other has just settled.
 */
#include "FAjoutModBanque.h"

#include "FAjoutModListeBanque.h"
#include "FieldBinder.h"
#include "MBanque.h"
#include "MListeBanque.h"
#include "Majuscules.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

namespace {

QString Valeur(const TSQuery& Requete, int Ligne, const char* Colonne)
{
    QString valeur;
    Requete.WithRecord(Ligne, [&] { valeur = Requete.FieldByName(QString::fromLatin1(Colonne)).AsString(); });
    return valeur;
}

QHBoxLayout* Rangee(std::initializer_list<QWidget*> Controles)
{
    auto* rangee = new QHBoxLayout;
    for (QWidget* controle : Controles)
        rangee->addWidget(controle);
    rangee->addStretch();
    return rangee;
}

void Filtrer(QLineEdit* Edit, const QString& Motif)
{
    Edit->setValidator(new QRegularExpressionValidator(QRegularExpression(Motif), Edit));
}

} // namespace

// The dataset state is read here, once, to tell a creation (1) from a change (0), so the opener
// must call Append or Edit before this screen is built.
TFrmAjoutModBanque::TFrmAjoutModBanque(QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModBanque"), QStringLiteral("Banque"), MdBanque, {QStringLiteral("RBA_NOM")},
        MdBanque->TblBanque.State() == dsInsert ? 1 : 0, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    EchapAnnule = false;
    EdCode = Edit(QStringLiteral("EdCode"), QStringLiteral("RBA_NOM"), 10);
    Ligne(QStringLiteral("Code *"), EdCode);
    EdLibelle = Edit(QStringLiteral("EdLibelle"), QStringLiteral("RBA_LIB"), 30);
    Ligne(QStringLiteral("Libellé *"), EdLibelle);
    CbxDefaut
        = static_cast<QCheckBox*>(Entree(new QCheckBox(this), QStringLiteral("CbxDefaut"), QStringLiteral("Par défaut"), QStringLiteral("RBA_DEFAUT"),
            0, QStringLiteral("Cocher cette case si ce code Banque doit être le code par défaut pour le paiement des factures")));

    CbxBanque = new QComboBox(this);
    CbxBanque->setObjectName(QStringLiteral("CbxBanque"));
    CbxBanque->setToolTip(QStringLiteral("Sélectionner votre banque"));
    CbxBanque->setMinimumWidth(220);
    BtnAjoutBanque = new QPushButton(QStringLiteral("+"), this);
    BtnAjoutBanque->setObjectName(QStringLiteral("BtnAjoutBanque"));
    BtnAjoutBanque->setToolTip(QStringLiteral("Ajouter une banque"));
    BtnAjoutBanque->setAutoDefault(false);
    connect(BtnAjoutBanque, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnAjoutBanqueClick(); }); });
    Ligne(QStringLiteral("Banque"), Rangee({CbxBanque, BtnAjoutBanque}));

    CbxCategorie = new QComboBox(this);
    CbxCategorie->setObjectName(QStringLiteral("CbxCategorie"));
    CbxCategorie->setToolTip(QStringLiteral("Sélectionner le type de compte"));
    LblCategorie = new QLabel(this);
    LblCategorie->setObjectName(QStringLiteral("LblCategorie"));
    // The item data holds the bare category number, while the visible text also carries the name;
    // the label is therefore looked up from the data.
    connect(CbxCategorie, &QComboBox::currentIndexChanged, this,
        [this] { LblCategorie->setText(MdBanque->LibelleCategorie(CbxCategorie->currentData().toString())); });
    Ligne(QStringLiteral("Catégorie de compte *"), Rangee({CbxCategorie, LblCategorie}));

    EdBanque = Edit(QStringLiteral("EdBanque"), QStringLiteral("RBA_BANQUE"), 5);
    EdGuichet = Edit(QStringLiteral("EdGuichet"), QStringLiteral("RBA_GUICHET"), 5);
    EdCompte = Edit(QStringLiteral("EdCompte"), QStringLiteral("RBA_COMPTE"), 11);
    EdCle = Edit(QStringLiteral("EdCle"), QStringLiteral("RBA_CLERIB"), 2);
    Ligne(QStringLiteral("Banque / Guichet / N° Compte / Clé"), Rangee({EdBanque, EdGuichet, EdCompte, EdCle}));
    EdTitulaire = Edit(QStringLiteral("EdTitulaire"), QStringLiteral("RBA_TITU"), 30);
    Ligne(QStringLiteral("Titulaire"), EdTitulaire);
    EdDomiciliation = Edit(QStringLiteral("EdDomiciliation"), QStringLiteral("RBA_DOMICI"), 40);
    Ligne(QStringLiteral("Domiciliation"), EdDomiciliation);
    EdIBAN = Edit(QStringLiteral("EdIBAN"), QStringLiteral("RBA_IBAN"), 27);
    Ligne(QStringLiteral("IBAN"), EdIBAN);
    EdBIC = Edit(QStringLiteral("EdBIC"), QStringLiteral("RBA_BIC"), 11);
    Ligne(QStringLiteral("BIC"), EdBIC);

    EdConseiller = Edit(QStringLiteral("EdConseiller"), QStringLiteral("RBA_NOM_CONS"), 30);
    Ligne(QStringLiteral("Conseiller"), EdConseiller);
    EdAdr1 = Edit(QStringLiteral("EdAdr1"), QStringLiteral("RBA_ADR1"), 30);
    Ligne(QStringLiteral("Adresse"), EdAdr1);
    EdAdr2 = Edit(QStringLiteral("EdAdr2"), QStringLiteral("RBA_ADR2"), 30);
    Ligne(QString(), EdAdr2);
    EdLieuDit = Edit(QStringLiteral("EdLieuDit"), QStringLiteral("RBA_LIEU_DIT"), 38);
    Ligne(QStringLiteral("Lieu dit"), EdLieuDit);
    EdBP = Edit(QStringLiteral("EdBP"), QStringLiteral("RBA_BP"), 10);
    Ligne(QStringLiteral("Boite Postale"), EdBP);

    EdCP = Edit(QStringLiteral("EdCP"), QStringLiteral("RBA_CP"), 10);
    EdVille = Edit(QStringLiteral("EdVille"), QStringLiteral("RBA_VILLE"), 38);
    SaisieMajuscules(EdVille);
    CbxCP = new QComboBox(this);
    CbxCP->setObjectName(QStringLiteral("CbxCP"));
    CbxVille = new QComboBox(this);
    CbxVille->setObjectName(QStringLiteral("CbxVille"));
    // Both lists stay hidden until a lookup finds several matches. The event filter catches the
    // moment the focus leaves them, and activated fires only for a choice made by the user, not
    // while a lookup fills the list.
    for (QComboBox* liste : {CbxCP, CbxVille}) {
        liste->hide();
        liste->installEventFilter(this);
        connect(liste, &QComboBox::activated, this, [this] { choisi_ = true; });
    }
    // textEdited is emitted for typing only, not when a text is set by code, so writing a match
    // into the fields does not clear the flag.
    connect(EdCP, &QLineEdit::textEdited, this, [this] { choisi_ = false; });
    connect(EdVille, &QLineEdit::textEdited, this, [this] { choisi_ = false; });
    connect(EdCP, &QLineEdit::editingFinished, this, [this] { ExecuterCommande([this] { QuitterCP(); }); });
    connect(EdVille, &QLineEdit::editingFinished, this, [this] { ExecuterCommande([this] { QuitterVille(); }); });
    CbxForcerCP = new QCheckBox(QStringLiteral("Forcer CP/Ville"), this);
    CbxForcerCP->setObjectName(QStringLiteral("CbxForcerCP"));
    CbxForcerCP->setToolTip(QStringLiteral("Cocher cette case si vous souhaitez forcer le code postal (aucun rapprochement avec la base des codes "
                                           "postaux ne sera réalisé)"));
    Binder->Bind(CbxForcerCP, QStringLiteral("ADR_FORCEE"));
    // Forcing brings the two plain fields back over the lists. Unticking restores a list only if
    // it still holds matches: with three towns in CbxVille and CbxCP empty, the town list returns
    // and the postcode stays a plain field.
    connect(CbxForcerCP, &QCheckBox::toggled, this, [this](bool Force) {
        CbxCP->setVisible(!Force && CbxCP->count() > 0);
        CbxVille->setVisible(!Force && CbxVille->count() > 0);
        EdCP->setVisible(Force || CbxCP->count() == 0);
        EdVille->setVisible(Force || CbxVille->count() == 0);
    });
    Ligne(QStringLiteral("C.P. / Commune"), Rangee({EdCP, CbxCP, EdVille, CbxVille, CbxForcerCP}));

    EdPrefTel = Edit(QStringLiteral("EdPrefTel"), QStringLiteral("RBA_PREF_TEL_FIXE"), 5);
    EdTel = Edit(QStringLiteral("EdTel"), QStringLiteral("RBA_TEL_FIXE"), 10);
    Ligne(QStringLiteral("Téléphone"), Rangee({EdPrefTel, EdTel}));
    EdPrefFax = Edit(QStringLiteral("EdPrefFax"), QStringLiteral("RBA_PREF_FAX_FIXE"), 5);
    EdFax = Edit(QStringLiteral("EdFax"), QStringLiteral("RBA_FAX_FIXE"), 10);
    Ligne(QStringLiteral("Fax"), Rangee({EdPrefFax, EdFax}));
    for (QLineEdit* prefixe : {EdPrefTel, EdPrefFax})
        Filtrer(prefixe, QStringLiteral("[+0-9]*"));
    for (QLineEdit* numero : {EdTel, EdFax})
        Filtrer(numero, QStringLiteral("[0-9]{0,10}"));

    // Length 0 sets no limit on the number of characters; the pattern alone restricts the amount.
    // It takes an optional minus sign, digits and spaces, then a point or comma with up to two
    // decimals: "-1 250,50" passes, "12,345" does not.
    EdSoldeInitial = Edit(QStringLiteral("EdSoldeInitial"), QStringLiteral("SOLDE_INITIAL"), 0);
    EdSoldeInitial->setAlignment(Qt::AlignRight);
    Filtrer(EdSoldeInitial, QStringLiteral("-?[0-9 ]*([.,][0-9]{0,2})?"));
    Ligne(QStringLiteral("Solde initial"), Rangee({EdSoldeInitial, new QLabel(QStringLiteral("€"), this)}));
    FrmAjoutModBanque = this;
}

// The shared pointer is cleared only while it still designates this screen, so destroying an older
// instance does not erase a newer one.
TFrmAjoutModBanque::~TFrmAjoutModBanque()
{
    if (FrmAjoutModBanque == this)
        FrmAjoutModBanque = nullptr;
}

QLineEdit* TFrmAjoutModBanque::Edit(const QString& Nom, const QString& Champ, int Longueur, const QString& Bulle)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(Nom);
    edit->setToolTip(Bulle);
    if (Longueur > 0)
        edit->setMaxLength(Longueur);
    Binder->Bind(edit, Champ);
    return edit;
}

// The lists are refilled at each showing, before the focus is placed. The code can be typed only
// on creation; otherwise the focus starts on the label.
void TFrmAjoutModBanque::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    ExecuterCommande([this] { RemplirListes(); });
    EdCode->setEnabled(Creation == 1);
    (Creation == 1 ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}

// Rebuilding a list changes its current index, so both are unbound first to keep those changes
// away from the row. They are bound again only once filled, when the stored value can find its
// item. The empty first entry stands for no choice. A category numbered 512 and named "Banque"
// shows "512 - Banque", but its data, 512, is what CODE_COMPTA is bound to.
void TFrmAjoutModBanque::RemplirListes()
{
    MdBanque->OuvrirListes();
    Binder->Unbind(CbxBanque);
    Binder->Unbind(CbxCategorie);
    CbxBanque->clear();
    CbxBanque->addItem(QString());
    TSQuery& banques = MdBanque->QrListeBanque;
    for (int ligne = 0; ligne < banques.RecordCount(); ++ligne)
        CbxBanque->addItem(Valeur(banques, ligne, "BANQUE"));
    CbxCategorie->clear();
    CbxCategorie->addItem(QString(), QString());
    TSQuery& categories = MdBanque->QrJournal;
    for (int ligne = 0; ligne < categories.RecordCount(); ++ligne) {
        const QString numero = Valeur(categories, ligne, "NUMERO");
        CbxCategorie->addItem(numero + QStringLiteral(" - ") + Valeur(categories, ligne, "NOM_A_AFFICHER"), numero);
    }
    Binder->Bind(CbxBanque, QStringLiteral("BANQUE"));
    Binder->Bind(CbxCategorie, QStringLiteral("CODE_COMPTA"), TComboValue::ItemData);
}

void TFrmAjoutModBanque::BtnAjoutBanqueClick()
{
    {
        // The entry screen works on MdListeBanque, so this module has to exist before the screen
        // is created. The inner block frees it before the lists are read again.
        const auto noms = std::make_unique<TMdListeBanque>(this);
        CreerFicheSelect(FrmAjoutModListeBanque);
    }
    RemplirListes();
    CbxBanque->setFocus();
}

bool TFrmAjoutModBanque::Force() const
{
    return CbxForcerCP->isChecked();
}

// A row that is merely browsed is put in edit state before the write; one already being inserted
// or edited keeps its state.
void TFrmAjoutModBanque::Ecrire(const char* Colonne, const QString& Valeur)
{
    TSQuery& banque = MdBanque->TblBanque;
    if (banque.State() == dsBrowse)
        banque.Edit();
    banque.FieldByName(QString::fromLatin1(Colonne)).SetAsString(Valeur);
}

void TFrmAjoutModBanque::EcrireAdresse(const TSQuery& Requete, int Ligne)
{
    Ecrire("RBA_CP", Valeur(Requete, Ligne, "CODE_POSTAL"));
    Ecrire("RBA_VILLE", Valeur(Requete, Ligne, "VILLE"));
}

// One item is added per query row, in row order with no blank entry, so that the index of an item
// is also its row number; QuitterListe depends on this. The focus goes to the list because losing
// it is what later triggers the write.
void TFrmAjoutModBanque::Proposer(QComboBox* Liste, QLineEdit* Edit, const TSQuery& Requete)
{
    Liste->clear();
    for (int ligne = 0; ligne < Requete.RecordCount(); ++ligne)
        Liste->addItem(Valeur(Requete, ligne, "CODE_POSTAL") + QStringLiteral(" - ") + Valeur(Requete, ligne, "VILLE"));
    Edit->hide();
    Liste->show();
    Liste->setFocus();
}

void TFrmAjoutModBanque::QuitterCP()
{
    const QString cp = EdCP->text();
    TField& champ = MdBanque->TblBanque.FieldByName(QStringLiteral("RBA_CP"));
    // No lookup is made when the address is forced, a match is already in place, or the code is
    // blank, longer than five characters or equal to the value the row held before editing.
    // Passing through an unchanged postcode thus leaves its town alone.
    if (Force() || choisi_ || cp.length() > 5 || cp.trimmed().isEmpty() || cp == champ.OldValue().toString())
        return;
    TSQuery& villes = MdBanque->QrListeVille;
    const int trouves = MdBanque->ChercherVilles(cp);
    // Without a match the typed code is kept and the town emptied, since the old town may belong
    // to another code. The answer only decides where the focus goes: on to the town, or back to
    // the postcode.
    if (trouves == 0) {
        choisi_ = false;
        Ecrire("RBA_CP", cp);
        Ecrire("RBA_VILLE", QString());
        if (MessageDlgInfoAsk(QStringLiteral("Aucune commune trouvée pour ce code postal"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
            EdVille->show();
            CbxVille->hide();
            EdVille->setFocus();
        } else {
            EdCP->setFocus();
        }
    } else if (trouves == 1) {
        // A single match writes both columns and sets the flag, so leaving the town afterwards
        // does not start the reverse lookup.
        EcrireAdresse(villes, 0);
        EdVille->show();
        CbxVille->hide();
        choisi_ = true;
    } else {
        // With several matches only the code is certain; the town waits for the choice made in the
        // list.
        Ecrire("RBA_CP", cp);
        Proposer(CbxVille, EdVille, villes);
    }
}

// Mirrors QuitterCP from the town's side, without a length limit. The typed town is written before
// the number of matches is considered; a single match then replaces it with the lookup's own town
// and postcode, and several open the postcode list.
void TFrmAjoutModBanque::QuitterVille()
{
    const QString ville = EdVille->text();
    TField& champ = MdBanque->TblBanque.FieldByName(QStringLiteral("RBA_VILLE"));
    if (Force() || choisi_ || ville.trimmed().isEmpty() || ville == champ.OldValue().toString())
        return;
    TSQuery& codes = MdBanque->QrCodePostaux;
    const int trouves = MdBanque->ChercherCodesPostaux(ville);
    Ecrire("RBA_VILLE", ville);
    if (trouves == 0) {
        choisi_ = false;
        if (!MessageDlgInfoAsk(QStringLiteral("Aucun code postal trouvé pour cette commune"), QStringLiteral("Confirmez vous votre saisie ?")))
            EdVille->setFocus();
    } else if (trouves == 1) {
        EcrireAdresse(codes, 0);
        choisi_ = true;
    } else {
        Proposer(CbxCP, EdCP, codes);
    }
}

// The list is hidden first, so a further loss of focus finds it invisible and is ignored by the
// event filter. An index of -1, or one beyond the query's rows, writes nothing and leaves the row
// as it was.
void TFrmAjoutModBanque::QuitterListe(QComboBox* Liste, QLineEdit* Edit, TSQuery& Requete)
{
    Liste->hide();
    Edit->show();
    const int ligne = Liste->currentIndex();
    if (ligne >= 0 && ligne < Requete.RecordCount())
        EcrireAdresse(Requete, ligne);
}

// Each list is paired with the query that filled it in Proposer; exchanging them would write the
// wrong row. The event is still passed on to the base class.
bool TFrmAjoutModBanque::eventFilter(QObject* Objet, QEvent* Event)
{
    // Opening the list's own popup is no leaving of the list.
    if (Event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason) {
        if (Objet == CbxCP && CbxCP->isVisible())
            ExecuterCommande([this] { QuitterListe(CbxCP, EdCP, MdBanque->QrCodePostaux); });
        else if (Objet == CbxVille && CbxVille->isVisible())
            ExecuterCommande([this] { QuitterListe(CbxVille, EdVille, MdBanque->QrListeVille); });
    }
    return TSaisieReference::eventFilter(Objet, Event);
}

void AjouterBanque(QWidget* Appelant)
{
    // Creating a module changes the shared MdBanque, on which the calling screen may rely. The
    // former pointer is kept and put back once the temporary module is destroyed.
    TMdBanque* const precedent = MdBanque;
    {
        const auto module = std::make_unique<TMdBanque>(Appelant);
        ExecuterCommande(
            [&module] {
                // The order matters: the accounts are opened, a row is appended, and only then is
                // the screen created, which makes it start as a creation.
                module->OuvrirBanques();
                module->TblBanque.Append();
                CreerFicheSelect(FrmAjoutModBanque);
            },
            module->TblBanque);
    }
    MdBanque = precedent;
}
