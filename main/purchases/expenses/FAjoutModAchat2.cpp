/*
 * Shows one expense for entry or viewing, with header controls on the current row of TblAchat and
 * five line slots on the one-row buffer CdsAchatDet. The constructor opens the lists before it
 * builds the controls; showEvent then loads the buffer, fills the dates and sets what is visible
 * and enabled. A value entered in a slot goes to the buffer, whose field handlers in the data
 * module compute the amounts, and the header's DataChange signal brings the new total back to the
 * label. Saving writes the dates and slots first, then hands over to the module; done cancels what
 * is left pending.
 */
#include "FAjoutModAchat2.h"

#include "AideProgramme.h"
#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "FAideCatDep.h"
#include "FAideFournisseur.h"
#include "FAjoutModFour.h"
#include "RegistreFenetres.h"
#include "FAjoutModTypDep.h"
#include "FSelEntite.h"
#include "FSelection.h"
#include "FieldBinder.h"
#include "Globales.h"
#include "MAchat.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QPushButton* Bouton(QWidget* Parent, const char* Nom, const QString& Texte, const QString& Bulle)
{
    auto* bouton = new QPushButton(Texte, Parent);
    bouton->setObjectName(QLatin1String(Nom));
    bouton->setToolTip(Bulle);
    bouton->setFixedWidth(28);
    // Enter in an entry never opens another window.
    bouton->setAutoDefault(false);
    return bouton;
}

// The layout is created without a parent, so the caller has to hand it on, here to Ligne. The
// closing stretch keeps the controls packed to the left.
QHBoxLayout* Cote(std::initializer_list<QWidget*> Controles)
{
    auto* ligne = new QHBoxLayout;
    for (QWidget* w : Controles)
        ligne->addWidget(w);
    ligne->addStretch();
    return ligne;
}

// Gives an empty name while Entreprise is not set, so showEvent and ChoisirEntite can call it
// without a test of their own.
QString Societe()
{
    return Entreprise ? Entreprise->WEntRaisoc() : QString();
}

} // namespace

// The order is the column order of the grid: CreerLigne puts the item at index c in column c,
// under titres[c]. A control added or moved here needs the same change in the titles and in the
// count of 9 in the constructor.
QList<QWidget*> TFrmAjoutModAchat2::TLigne::Controles() const
{
    return {EdOrderID, CbxCategorie, BtnLoupe, EdMontantHT, EdTVA, EdMontantTVA, EdMontantTTC, CbxRecupTVA, EdTauxRecupTVA};
}

TFrmAjoutModAchat2::TFrmAjoutModAchat2(TMdAchat& Md, QWidget* AOwner)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModAchat2"), QStringLiteral("Saisie des dépenses"), &Md, {QStringLiteral("ID_EXERCICE")}, Md.Creation ? 1 : 0, AOwner)
    , md_(Md)
{
    EchapAnnule = false;
    BtnFermer->hide();
    // The line controls need a binder of their own because they sit on the buffer's data source,
    // while the header controls go through Binder. Enregistrer has to flush this one itself.
    lignes_ = new TFieldBinder(&md_.DsCdsAchatDet, this);
    ExecuterCommande([this] { md_.OuvrirSaisie(); });
    TDataSource* achat = &md_.DsAchat;

    // Two fields a row where they go together: the window fits a small screen.
    EdAcDateOpe = new TDateSaisie(ControleDate, this);
    // Neither date field is bound to a column. showEvent fills them, and EcrireDate writes them
    // back when an entry is finished and once more at the save.
    EdAcDateOpe->setObjectName(QStringLiteral("EdAcDateOpe"));
    EdAcDateOpe->setMaxLength(10);
    EdAcDate = new TDateSaisie(ControleDate, this);
    EdAcDate->setObjectName(QStringLiteral("EdAcDate"));
    EdAcDate->setMaxLength(10);
    Ligne(QStringLiteral("Date opération *"), Cote({EdAcDateOpe, new QLabel(QStringLiteral("Date règlement *"), this), EdAcDate}));
    EdAcTypDep = Liste(this, QStringLiteral("EdAcTypDep"), &md_.DsTypeDepense, achat, QStringLiteral("CODE_TYP_DEP"), QStringLiteral("AC_TYPE_DEP"));
    BtnAjoutDepense = Bouton(this, "BtnAjoutDepense", QStringLiteral("+"), QStringLiteral("Créer un nouveau type de dépense"));
    Ligne(QStringLiteral("Type de dépense *"), Cote({EdAcTypDep, BtnAjoutDepense}));
    EdReference = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdReference"), QStringLiteral("Référence *"),
        QStringLiteral("AC_REF"), 40, QStringLiteral("Saisir la référence de l'achat")));
    EdAcFouCode = Liste(this, QStringLiteral("EdAcFouCode"), &md_.DsFournisseur, achat, QStringLiteral("FOU_CODE"), QStringLiteral("AC_FOU_CODE"));
    BtnAideFournisseur = Bouton(this, "BtnAideFournisseur", QStringLiteral("..."), QStringLiteral("Rechercher un fournisseur"));
    BtnAjoutFour = Bouton(this, "BtnAjoutFour", QStringLiteral("+"), QStringLiteral("Créer un nouveau fournisseur"));
    Ligne(QStringLiteral("Fournisseur"), Cote({EdAcFouCode, BtnAideFournisseur, BtnAjoutFour}));
    EdacNature = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdacNature"), QStringLiteral("Nature *"),
        QStringLiteral("AC_NATURE"), 60, QStringLiteral("Saisir la nature de la dépense")));
    EdRbaNom = Liste(this, QStringLiteral("EdRbaNom"), &md_.DsBanque, achat, QStringLiteral("RBA_NOM"), QStringLiteral("RBA_NOM"));
    BtnAjoutBanque = Bouton(this, "BtnAjoutBanque", QStringLiteral("+"), QStringLiteral("Créer un nouveau compte bancaire"));
    Ligne(QStringLiteral("Compte bancaire *"), Cote({EdRbaNom, BtnAjoutBanque}));
    EdModePaiement = Liste(this, QStringLiteral("EdModePaiement"), &md_.DsTypePaiement, achat, QStringLiteral("CODE"), QStringLiteral("AC_PAIEMENT"));
    BtnAjoutPaiement = Bouton(this, "BtnAjoutPaiement", QStringLiteral("+"), QStringLiteral("Créer un nouveau mode de paiement"));
    EdReferencePAi = new QLineEdit(this);
    EdReferencePAi->setObjectName(QStringLiteral("EdReferencePAi"));
    EdReferencePAi->setMaxLength(20);
    EdReferencePAi->setToolTip(QStringLiteral("Saisir la référence du paiement (un numéro de chèque par exemple)"));
    Binder->Bind(EdReferencePAi, QStringLiteral("AC_NUM_PIECE"));
    Ligne(QStringLiteral("Paiement *"), Cote({EdModePaiement, BtnAjoutPaiement, new QLabel(QStringLiteral("Réf Paiement"), this), EdReferencePAi}));
    EdLieuOper = Liste(this, QStringLiteral("EdLieuOper"), &md_.DsParams, achat, QStringLiteral("DIF_LIB"), QStringLiteral("LIEU_OPER"));
    CbxPointe = new QCheckBox(QStringLiteral("Rapprochement bancaire"), this);
    CbxPointe->setObjectName(QStringLiteral("CbxPointe"));
    Binder->Bind(CbxPointe, QStringLiteral("AC_POINTE"));
    Ligne(QStringLiteral("Lieu de l'opération *"), Cote({EdLieuOper, CbxPointe}));
    CbxEntite = new QCheckBox(QStringLiteral("Autre Entité"), this);
    CbxEntite->setObjectName(QStringLiteral("CbxEntite"));
    EdAideEntite = new QLineEdit(this);
    EdAideEntite->setObjectName(QStringLiteral("EdAideEntite"));
    EdAideEntite->setMaxLength(64);
    Binder->Bind(EdAideEntite, QStringLiteral("ENTITE_RAISOC"));
    BtnAideEntite = Bouton(this, "BtnAideEntite", QStringLiteral("..."), QStringLiteral("Rechercher une entité"));
    LblMontantRegle = new QLabel(this);
    LblMontantRegle->setObjectName(QStringLiteral("LblMontantRegle"));
    Ligne(QStringLiteral("Montant réglé"), Cote({LblMontantRegle, new QLabel(QStringLiteral("€"), this), CbxEntite, EdAideEntite, BtnAideEntite}));

    auto* grille = new QGridLayout;
    const QString titres[] = {QString(), QStringLiteral("Catégorie de dépense"), QString(), QStringLiteral("Montant HT"), QStringLiteral("TVA"),
        QStringLiteral("Montant TVA"), QStringLiteral("Montant TTC"), QStringLiteral("TVA récupérable"), QStringLiteral("Taux Récup. TVA")};
    // Titles take row 0, which leaves row n of the grid for slot n.
    for (int c = 0; c < 9; ++c)
        grille->addWidget(new QLabel(titres[c], this), 0, c);
    for (int n = 1; n <= NbLignesAchat; ++n)
        CreerLigne(n, grille);
    auto* cadre = new QWidget(this);
    cadre->setLayout(grille);
    Ligne(cadre);

    BtnAddLigne = BoutonVerre(this, QStringLiteral("BtnAddLigne"), QStringLiteral("Ajouter ligne"), GrisRepos, GrisSurvol);
    BtnDeleteLigne = BoutonVerre(this, QStringLiteral("BtnDeleteLigne"), QStringLiteral("Supprimer ligne"), GrisRepos, GrisSurvol);
    BtnAideRecupTVA = BoutonVerre(this, QStringLiteral("BtnAideRecupTVA"), QStringLiteral("Aide - récup. TVA"), BleuRepos, BleuSurvol);
    BtnAideDebours = BoutonVerre(this, QStringLiteral("BtnAideDebours"), QStringLiteral("Aide - Débours"), BleuRepos, BleuSurvol);
    Ligne(QString(), Cote({BtnAddLigne, BtnDeleteLigne, BtnAideRecupTVA, BtnAideDebours}));

    connect(BtnAddLigne, &QPushButton::clicked, this, &TFrmAjoutModAchat2::BtnAddLigneClick);
    connect(BtnDeleteLigne, &QPushButton::clicked, this, &TFrmAjoutModAchat2::BtnDeleteLigneClick);
    connect(
        BtnAideRecupTVA, &QPushButton::clicked, this, [] { OuvrirAideProgramme(QStringLiteral("Récupération de la TVA - Grands principes.pdf")); });
    connect(BtnAideDebours, &QPushButton::clicked, this, [] { OuvrirAideProgramme(QStringLiteral("Gestion des débours.pdf")); });
    connect(BtnAideFournisseur, &QPushButton::clicked, this, &TFrmAjoutModAchat2::BtnAideFournisseurClick);
    connect(BtnAjoutDepense, &QPushButton::clicked, this, [this] { AjoutRapide(&AjouterTypeDepense, EdAcTypDep); });
    connect(BtnAjoutFour, &QPushButton::clicked, this, [this] { AjoutRapide(&AjouterFournisseur, EdAcFouCode); });
    // AjoutRapide takes a plain function pointer, and a lambda converts to one only when it
    // captures nothing; the window therefore comes in as the Appelant argument.
    connect(
        BtnAjoutBanque, &QPushButton::clicked, this, [this] { AjoutRapide([](QWidget* Appelant) { Fenetres::AjouterBanque(Appelant); }, EdRbaNom); });
    connect(BtnAjoutPaiement, &QPushButton::clicked, this,
        [this] { AjoutRapide([](QWidget* Appelant) { Fenetres::AjouterModePaiement(Appelant); }, EdModePaiement); });
    // The clicked signal is sent for a user's click and not for setChecked, so the tick that
    // showEvent sets does not run CbxEntiteClick and does not rewrite the entity.
    connect(CbxEntite, &QCheckBox::clicked, this, &TFrmAjoutModAchat2::CbxEntiteClick);
    connect(BtnAideEntite, &QPushButton::clicked, this, &TFrmAjoutModAchat2::BtnAideEntiteClick);
    // The payment mode proposes its date from the operation date as soon as it is typed.
    connect(EdAcDateOpe, &QLineEdit::editingFinished, this, [this] { EcrireDate(EdAcDateOpe, "AC_DATE_OPE"); });
    connect(EdAcDate, &QLineEdit::editingFinished, this, [this] { EcrireDate(EdAcDate, "AC_DATE"); });
    // The label is bound to no field; this connection refreshes it when CalculerTotaux has put a
    // new sum in AC_MONTANT.
    connect(achat, &TDataSource::DataChange, this, &TFrmAjoutModAchat2::AfficherTotal);
    // After the base's own enabling: a view and a reconciled expense keep their buttons off.
    connect(achat, &TDataSource::StateChange, this, &TFrmAjoutModAchat2::ActiverControles);
}

// The same column serves as stored key and as shown text. A list that shows something else changes
// its list field afterwards, as CreerLigne does for the VAT code.
TSDBLookupComboBox* TFrmAjoutModAchat2::Liste(
    QWidget* Parent, const QString& Nom, TDataSource* Source, TDataSource* Donnees, const QString& Cle, const QString& Champ)
{
    auto* liste = new TSDBLookupComboBox(Parent);
    liste->setObjectName(Nom);
    liste->SetListSource(Source);
    liste->SetKeyField(Cle);
    liste->SetListField(Cle);
    liste->SetDataSource(Donnees);
    liste->SetDataField(Champ);
    return liste;
}

// Binds to the line buffer, so a typed amount reaches MONTANT_HT_n or MONTANT_TTC_n, and the
// change of that field makes the module compute the other amounts of the slot.
QLineEdit* TFrmAjoutModAchat2::Montant(const QString& Nom, const QString& Champ)
{
    auto* montant = new QLineEdit(this);
    montant->setObjectName(Nom);
    montant->setAlignment(Qt::AlignRight);
    montant->setMaxLength(10);
    // Six digits before the comma, two after.
    montant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]{0,7}([.,][0-9]{0,2})?")), montant));
    lignes_->Bind(montant, Champ);
    return montant;
}

// Builds slot n, counted from 1, and stores it at Lignes[n - 1]. The number ends both the object
// names and the buffer fields: slot 2 has EdMontantHT2 on MONTANT_HT_2. The module names the
// control to correct in the same way, so the two spellings must stay equal.
void TFrmAjoutModAchat2::CreerLigne(int n, QGridLayout* Grille)
{
    const QString s = QString::number(n);
    TLigne& l = Lignes[n - 1];
    l.EdOrderID = new QLabel(this);
    l.EdOrderID->setObjectName(QStringLiteral("EdOrderID") + s);
    lignes_->Bind(l.EdOrderID, QStringLiteral("ORDER_ID_") + s);
    l.CbxCategorie = Liste(this, QStringLiteral("CbxCategorie") + s, &md_.DsPlanComptable, &md_.DsCdsAchatDet, QStringLiteral("NOM_A_AFFICHER"),
        QStringLiteral("CATEGORIE_") + s);
    l.CbxCategorie->SetLargeurLibelle(20);
    l.BtnLoupe = Bouton(this, ("BtnLoupe" + s.toStdString()).c_str(), QStringLiteral("..."), QStringLiteral("Rechercher une catégorie"));
    l.EdMontantHT = Montant(QStringLiteral("EdMontantHT") + s, QStringLiteral("MONTANT_HT_") + s);
    l.EdTVA
        = Liste(this, QStringLiteral("EdTVA") + s, &md_.DsTVA, &md_.DsCdsAchatDet, QStringLiteral("DF_TYPE_TVA"), QStringLiteral("DF_TYPE_TVA_") + s);
    // The user reads the label DF_TVA_LIB while the key DF_TYPE_TVA is what goes into the slot.
    l.EdTVA->SetListField(QStringLiteral("DF_TVA_LIB"));
    l.EdTVA->SetLargeurLibelle(16);
    l.EdMontantTVA = new QLineEdit(this);
    l.EdMontantTVA->setObjectName(QStringLiteral("EdMontantTVA") + s);
    // The VAT amount is a result of Calculer, so it is shown without being open to typing.
    l.EdMontantTVA->setReadOnly(true);
    l.EdMontantTVA->setAlignment(Qt::AlignRight);
    lignes_->Bind(l.EdMontantTVA, QStringLiteral("MONTANT_TVA_") + s);
    l.EdMontantTTC = Montant(QStringLiteral("EdMontantTTC") + s, QStringLiteral("MONTANT_TTC_") + s);
    l.CbxRecupTVA = new QCheckBox(this);
    l.CbxRecupTVA->setObjectName(QStringLiteral("CbxRecupTVA") + s);
    lignes_->Bind(l.CbxRecupTVA, QStringLiteral("RECUP_TVA_") + s);
    l.EdTauxRecupTVA = new QLineEdit(this);
    l.EdTauxRecupTVA->setObjectName(QStringLiteral("EdTauxRecupTVA") + s);
    // Accepts a rate from 0 to 100 with at most two decimals and a comma or a point: "55,5" and
    // "100,00" pass, "100,5" and "150" do not.
    l.EdTauxRecupTVA->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(100([.,]0{0,2})?|[0-9]{0,2}([.,][0-9]{0,2})?)")), l.EdTauxRecupTVA));
    lignes_->Bind(l.EdTauxRecupTVA, QStringLiteral("TAUX_RECUP_TVA_") + s);
    const QList<QWidget*> controles = l.Controles();
    for (int c = 0; c < controles.size(); ++c)
        Grille->addWidget(controles[c], n, c);
    // The slot number is captured by value, because n is a parameter that is gone by the time the
    // box is clicked.
    connect(l.CbxRecupTVA, &QCheckBox::clicked, this, [this, n] { CbxRecupTVAClick(n); });
    connect(l.BtnLoupe, &QPushButton::clicked, this, [this, n] { BtnLoupeClick(n); });
}

// The closed state is that of the current fiscal year as a whole, not of the row, so one closed
// year turns the window into a view for whichever expense is opened.
bool TFrmAjoutModAchat2::Vue() const
{
    return ExerciceCourantCloture;
}

// A new expense does not count as reconciled, even with AC_POINTE at "T"; otherwise ticking the
// box during creation would lock the entry.
bool TFrmAjoutModAchat2::Pointe() const
{
    return !md_.Creation && md_.TblAchat.FieldByName(QStringLiteral("AC_POINTE")).AsString() == QLatin1String("T");
}

// The order matters: ChargerTampon gives NbLignes, on which AfficherLignes and ActiverControles
// depend, and the entity box must have its tick before ActiverControles reads it.
void TFrmAjoutModAchat2::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    ExecuterCommande([this] { NbLignes = md_.ChargerTampon(); });
    const TSQuery& achat = md_.TblAchat;
    EdAcDateOpe->setText(achat.FieldByName(QStringLiteral("AC_DATE_OPE")).DisplayText());
    EdAcDate->setText(achat.FieldByName(QStringLiteral("AC_DATE")).DisplayText());
    const bool plusieurs = ParamGeneraux && ParamGeneraux->WMultiEntites();
    for (QWidget* w : std::initializer_list<QWidget*>{CbxEntite, EdAideEntite, BtnAideEntite})
        w->setVisible(plusieurs);
    const QString entite = achat.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString();
    // The tick means an entity other than the own company. An empty entity or the company's own
    // name leaves it off, as does a setup without several entities.
    CbxEntite->setChecked(plusieurs && !entite.isEmpty() && entite != Societe());
    lignes_->Refresh();
    AfficherLignes();
    if (!Vue())
        ExecuterCommande([this] { md_.CalculerTotaux(); });
    ActiverControles();
    AfficherTotal();
    // The operation date is enabled for a new expense alone, so a modification or a view keeps the
    // focus it had.
    if (EdAcDateOpe->isEnabled())
        EdAcDateOpe->setFocus(Qt::OtherFocusReason);
}

// Starts at 2 because slot 1 stays visible; BtnDeleteLigneClick refuses to go below one line. With
// NbLignes at 3, slots 2 and 3 are shown, 4 and 5 hidden.
void TFrmAjoutModAchat2::AfficherLignes()
{
    for (int n = 2; n <= NbLignesAchat; ++n) {
        const bool visible = n <= NbLignes;
        for (QWidget* w : Lignes[n - 1].Controles())
            w->setVisible(visible);
    }
}

void TFrmAjoutModAchat2::AfficherTotal()
{
    if (md_.TblAchat.Active())
        LblMontantRegle->setText(md_.TblAchat.FieldByName(QStringLiteral("AC_MONTANT")).DisplayText());
}

// Applies three cases. A new expense has its header and used slots open; a stored one opens part
// of the header and, in its slots, the category and the VAT recovery; a view or a reconciled
// expense has everything handled here off. Since it reads NbLignes and the check boxes, it must be
// called again after a change of the line count.
void TFrmAjoutModAchat2::ActiverControles()
{
    const QList<QWidget*> entete{EdAcDateOpe, EdAcTypDep, BtnAjoutDepense, EdReference, EdAcFouCode, BtnAideFournisseur, BtnAjoutFour, EdacNature,
        EdRbaNom, BtnAjoutBanque, EdModePaiement, BtnAjoutPaiement, EdReferencePAi, EdAcDate, EdLieuOper, CbxEntite, EdAideEntite, BtnAideEntite};
    const bool vue = Vue();
    const bool pointe = !vue && Pointe();
    const bool creation = !vue && md_.Creation;
    const bool autreEntite = CbxEntite->isChecked();
    // The whole header first takes the creation state; the block below reopens some of it for a
    // stored expense. Operation date, type, reference, bank account and payment reference stay
    // locked there.
    for (QWidget* w : entete)
        w->setEnabled(creation);
    if (!vue && !pointe && !creation)
        for (QWidget* w : std::initializer_list<QWidget*>{
                 EdAcDate, EdAcFouCode, BtnAideFournisseur, BtnAjoutFour, EdacNature, EdModePaiement, BtnAjoutPaiement, EdLieuOper, CbxEntite})
            w->setEnabled(true);
    // Narrows what the loops above opened: the entity's name and its search button need the "Autre
    // Entité" tick, in a creation as well.
    if (!vue && !pointe) {
        EdAideEntite->setEnabled(autreEntite);
        BtnAideEntite->setEnabled(autreEntite);
    }
    CbxPointe->setEnabled(!vue && !pointe);
    for (int n = 1; n <= NbLignesAchat; ++n) {
        const TLigne& l = Lignes[n - 1];
        const bool enUsage = n <= NbLignes && !vue && !pointe;
        // Amounts and VAT code are open in a creation only, in step with Calculer, which gives a
        // stored expense its stored amounts back instead of computing new ones.
        for (QWidget* w : std::initializer_list<QWidget*>{l.EdMontantHT, l.EdTVA, l.EdMontantTTC})
            w->setEnabled(enUsage && creation);
        for (QWidget* w : std::initializer_list<QWidget*>{l.CbxCategorie, l.BtnLoupe, l.CbxRecupTVA})
            w->setEnabled(enUsage);
        l.EdTauxRecupTVA->setEnabled(enUsage && l.CbxRecupTVA->isChecked());
    }
    BtnAddLigne->setEnabled(creation);
    BtnDeleteLigne->setEnabled(creation);
    BtnEnregistrer->setEnabled(!vue && !pointe);
    BtnAnnuler->setEnabled(!vue && !pointe);
}

void TFrmAjoutModAchat2::BtnAddLigneClick()
{
    if (NbLignes == NbLignesAchat) {
        MessageDlgErreur(QStringLiteral("Le maximum de lignes (5) est atteint, vous ne pouvez pas ajouter de ligne supplémentaire"));
        return;
    }
    // The counter goes up first, so the new value is the number of the slot to switch on: from 2
    // lines to 3, CONTROLE_DATA_3 becomes "T". Without that mark the save would neither check nor
    // write the slot.
    ++NbLignes;
    ExecuterCommande([this] {
        if (md_.CdsAchatDet.State() == dsBrowse)
            md_.CdsAchatDet.Edit();
        md_.CdsAchatDet.FieldByName(QStringLiteral("CONTROLE_DATA_") + QString::number(NbLignes)).SetAsString(QStringLiteral("T"));
    });
    AfficherLignes();
    ActiverControles();
}

void TFrmAjoutModAchat2::BtnDeleteLigneClick()
{
    if (NbLignes == 1) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas supprimer la 1ière ligne"));
        return;
    }
    // Only the last line can go, which keeps the used slots contiguous from 1. The post-decrement
    // keeps the old count: with 3 lines, derniere is 3 and NbLignes becomes 2.
    const int derniere = NbLignes--;
    ExecuterCommande([this, derniere] { md_.ViderLigne(derniere); });
    AfficherLignes();
    ActiverControles();
}

// Unticking sets the recovery rate to 0 and locks it. Ticking again only unlocks it, so the rate
// has to be typed anew.
void TFrmAjoutModAchat2::CbxRecupTVAClick(int n)
{
    const TLigne& l = Lignes[n - 1];
    l.EdTauxRecupTVA->setEnabled(l.CbxRecupTVA->isChecked());
    if (!l.CbxRecupTVA->isChecked())
        ExecuterCommande([this, n] {
            if (md_.CdsAchatDet.State() == dsBrowse)
                md_.CdsAchatDet.Edit();
            md_.CdsAchatDet.FieldByName(QStringLiteral("TAUX_RECUP_TVA_") + QString::number(n)).SetAsFloat(0);
        });
}

void TFrmAjoutModAchat2::BtnLoupeClick(int n)
{
    QString categorie;
    if (!SelectCategorieDepense(categorie))
        return;
    // Writing the category name is enough: the field's change handler in the module looks up the
    // matching account and fills COMPTE_n.
    ExecuterCommande([this, n, &categorie] {
        if (md_.CdsAchatDet.State() == dsBrowse)
            md_.CdsAchatDet.Edit();
        md_.CdsAchatDet.FieldByName(QStringLiteral("CATEGORIE_") + QString::number(n)).SetAsString(categorie);
    });
}

void TFrmAjoutModAchat2::BtnAideFournisseurClick()
{
    QString code, nom;
    if (!SelectFournisseur(code, nom))
        return;
    ExecuterCommande([this, &code] {
        if (md_.TblAchat.State() == dsBrowse)
            md_.TblAchat.Edit();
        md_.TblAchat.FieldByName(QStringLiteral("AC_FOU_CODE")).SetAsString(code);
    });
}

void TFrmAjoutModAchat2::ChoisirEntite(const QString& Entite)
{
    ExecuterCommande([this, &Entite] {
        if (md_.TblAchat.State() == dsBrowse)
            md_.TblAchat.Edit();
        md_.TblAchat.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(Entite);
    });
}

// Unticking gives the expense back to the own company at once; ticking only opens the choice and
// leaves the stored entity as it is.
void TFrmAjoutModAchat2::CbxEntiteClick()
{
    const bool autre = CbxEntite->isChecked();
    EdAideEntite->setEnabled(autre);
    BtnAideEntite->setEnabled(autre);
    if (!autre)
        ChoisirEntite(Societe());
}

void TFrmAjoutModAchat2::BtnAideEntiteClick()
{
    QString entite;
    // Leaving the selection without a choice puts the own company in the field, not the entity
    // that was there before.
    ChoisirEntite(SelectEntite(entite) ? entite : Societe());
}

// Reopens the module's lists after the creation window has closed, since the open queries would
// not show a row added meanwhile. The new value is not selected; the focus goes to its list for
// the user to pick it.
void TFrmAjoutModAchat2::AjoutRapide(void (*Ajouter)(QWidget*), QWidget* Focus)
{
    Ajouter(this);
    ExecuterCommande([this] { md_.OuvrirSaisie(); });
    Focus->setFocus(Qt::OtherFocusReason);
}

// Copies a typed date into the header row, which goes into edit state first if needed. An empty
// text clears the field, a text the control refuses leaves it untouched, and an accepted date is
// stored at the start of its day.
void TFrmAjoutModAchat2::EcrireDate(TDateSaisie* Edit, const char* Champ)
{
    TField& date = md_.TblAchat.FieldByName(QLatin1String(Champ));
    const QString texte = Edit->text().trimmed();
    // A date left as shown keeps its stored time.
    if (texte == date.DisplayText() || (Edit->Refuse()))
        return;
    ExecuterCommande([&] {
        if (md_.TblAchat.State() == dsBrowse)
            md_.TblAchat.Edit();
        if (texte.isEmpty())
            date.Clear();
        else
            date.SetAsDateTime(LireDateSaisie(texte).startOfDay());
    });
    if (QLatin1String(Champ) == QLatin1String("AC_DATE_OPE"))
        EdAcDate->setText(md_.TblAchat.FieldByName(QStringLiteral("AC_DATE")).DisplayText());
}

void TFrmAjoutModAchat2::Enregistrer()
{
    // The dates are unbound, so they are written here as well, in case the save starts before
    // editingFinished has run. An unchanged text returns early.
    EcrireDate(EdAcDateOpe, "AC_DATE_OPE");
    EcrireDate(EdAcDate, "AC_DATE");
    // Pushes the slots into the buffer before the module reads them; a failure stops here, with
    // nothing handed to the module.
    if (!lignes_->UpdateRecord())
        Abort();
    md_.Enregistrer();
}

void TFrmAjoutModAchat2::done(int Resultat)
{
    // However the window closes, nothing of an entry left unsaved stays pending.
    const TDataSetState etat = md_.TblAchat.State();
    // The states catch an entry not yet posted. The pending updates catch a post whose write was
    // refused: the row is then back in browse state but still waits in the cache. After a
    // successful save none of these holds and nothing is cancelled.
    if (etat == dsEdit || etat == dsInsert || md_.TblAchat.UpdatesPending() || md_.TblAchatDet.UpdatesPending())
        Annuler({&md_.TblAchat, &md_.TblAchatDet});
    TSaisieReference::done(Resultat);
}

// Needs Creer, Modifier or Dupliquer to have run on Md, because the constructor already reads
// Creation and the current row. The window lives on the stack and is gone on return, whereas Md
// keeps its data sets.
bool SaisirAchat(TMdAchat& Md, QWidget* Appelant)
{
    TFrmAjoutModAchat2 fiche(Md, Appelant);
    return fiche.exec() == QDialog::Accepted;
}
