/*
 * Builds and runs the entry window of one slip, whose controls are bound to the current row of
 * MdBordereau->TblBordereau. Typed values reach the row through the binder, the module checks and
 * stores them, and the dataset's state changes drive the buttons. The row must already be in
 * insert or edit state when the window is opened for entry. The ways out go through a store or a
 * cancellation, and printing first stores what is pending, then builds the layout from the
 * module's print record.
 */
#include "FBordereauDet.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "DataSource.h"
#include "FAideFactBordereau.h"
#include "FAjoutModBanque.h"
#include "FBordereau.h"
#include "FEBordereau.h"
#include "FEBordereauIBANBIC.h"
#include "FieldBinder.h"
#include "ImpressionEdition.h"
#include "MBaseFactDev.h"
#include "MBordereau.h"
#include "Messages.h"
#include "SaisieDate.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QStringList Cles{QStringLiteral("ID")};

// Gives the numbered names of columns and of controls alike: Champ("MNT_", 3) is "MNT_3" and
// Champ("EdMontant_", 3) is "EdMontant_3". Renaming a root here without its column in the module
// breaks the binding.
QString Champ(const char* Racine, int Ligne)
{
    return QString::fromLatin1(Racine) + QString::number(Ligne);
}

bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

} // namespace

// MdBordereau must exist before the window is built, since the bindings and list sources below
// point into it.
TFrmBordereauDet::TFrmBordereauDet(QWidget* AOwner, bool Creation)
    : QDialog(AOwner)
    , creation_(Creation)
{
    setObjectName(QStringLiteral("FrmBordereauDet"));
    setWindowTitle(QStringLiteral("Borderau de remise de chèques"));
    TMdBordereau& md = *MdBordereau;
    // The module knows its window through Vue; the destructor withdraws it so that the module
    // keeps no pointer to a destroyed window.
    md.Vue = this;
    binder_ = new TFieldBinder(&md.DsBordereau, this);

    EdId = new QLineEdit(this);
    EdId->setObjectName(QStringLiteral("EdId"));
    EdId->setReadOnly(true);
    binder_->Bind(EdId, QStringLiteral("ID"));
    EdDateRemise = SaisieDate("EdDateRemise", this, *binder_, "DATE_REMISE");
    // The list offers the RBA_NOM of each account and stores the choice in RBA_CODE. The module
    // reacts to that column's change by refilling the RBA_ columns that the labels below show.
    EdRbaCode = Liste(QStringLiteral("EdRbaCode"), &md.DsBanque, QStringLiteral("RBA_NOM"), QStringLiteral("RBA_CODE"));
    LblRbaLib = Valeur(QStringLiteral("LblRbaLib"), QStringLiteral("RBA_LIB"));
    BtnAjoutBanque = new QPushButton(QStringLiteral("+"), this);
    BtnAjoutBanque->setObjectName(QStringLiteral("BtnAjoutBanque"));
    BtnAjoutBanque->setToolTip(QStringLiteral("Ajouter un compte bancaire"));
    connect(BtnAjoutBanque, &QPushButton::clicked, this, &TFrmBordereauDet::AjouterCompte);
    LblCodeBanque = Valeur(QStringLiteral("LblCodeBanque"), QStringLiteral("RBA_BANQUE"));
    LblGuichet = Valeur(QStringLiteral("LblGuichet"), QStringLiteral("RBA_GUICHET"));
    LblCompte = Valeur(QStringLiteral("LblCompte"), QStringLiteral("RBA_COMPTE"));
    LblCle = Valeur(QStringLiteral("LblCle"), QStringLiteral("RBA_CLERIB"));
    LblIBAN = Valeur(QStringLiteral("LblIBAN"), QStringLiteral("RBA_IBAN"));
    LblBIC = Valeur(QStringLiteral("LblBIC"), QStringLiteral("RBA_BIC"));
    LblNbrCheque = Valeur(QStringLiteral("LblNbrCheque"), QStringLiteral("NBR_CHEQUE"));

    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(QStringLiteral("Remise N°"), this), 0, 0);
    entete->addWidget(EdId, 0, 1);
    entete->addWidget(new QLabel(QStringLiteral("Date remise *"), this), 0, 2);
    entete->addWidget(EdDateRemise, 0, 3);
    entete->addWidget(new QLabel(QStringLiteral("Poste de trésorerie *"), this), 1, 0);
    entete->addWidget(EdRbaCode, 1, 1);
    entete->addWidget(BtnAjoutBanque, 1, 2);
    entete->addWidget(LblRbaLib, 1, 3);
    const std::pair<const char*, QLabel*> compte[] = {{"Code Banque", LblCodeBanque}, {"Guichet", LblGuichet}, {"N° de compte", LblCompte},
        {"Clé", LblCle}, {"IBAN", LblIBAN}, {"BIC", LblBIC}, {"Nombre de chèques", LblNbrCheque}};
    // Captions go on row 2 and values on row 3. The column advances only after the value is
    // placed, which keeps each value under its caption.
    int colonne = 0;
    for (const auto& [libelle, valeur] : compte) {
        entete->addWidget(new QLabel(QString::fromUtf8(libelle), this), 2, colonne);
        entete->addWidget(valeur, 3, colonne++);
    }

    auto* lignes = new QGridLayout;
    // Each block takes six grid columns: line number, bank, drawer, amount, invoice and search
    // button. The titles start at base + 1 because the first column holds the number, so the
    // second block's titles fall in columns 7 to 10.
    for (int bloc = 0; bloc < 2; ++bloc) {
        const int base = bloc * 6;
        const char* titres[] = {"Banque", "Nom de l'émetteur", "Montant", "N° Facture"};
        for (int t = 0; t < 4; ++t)
            lignes->addWidget(new QLabel(QString::fromUtf8(titres[t]), this), 0, base + 1 + t);
    }
    for (int n = 1; n <= Lignes; ++n)
        ConstruireLigne(n, lignes, n <= 10 ? n : n - 10, n <= 10 ? 0 : 6);

    LblTotalRemise = Valeur(QStringLiteral("LblTotalRemise"), QStringLiteral("MNT_REMISE"));
    RbImpRib = new QRadioButton(QStringLiteral("Imprimer RIB"), this);
    RbImpRib->setObjectName(QStringLiteral("RbImpRib"));
    RbImpIbanBic = new QRadioButton(QStringLiteral("Imprimer IBAN-BIC"), this);
    RbImpIbanBic->setObjectName(QStringLiteral("RbImpIbanBic"));
    // Clicking the choice already stored leaves the slip out of edit state. A null field is still
    // written, so the first click records an explicit 0 or 1.
    const auto choix = [this](int Valeur_) {
        ExecuterCommande([Valeur_] {
            TField& champ = MdBordereau->TblBordereau.FieldByName(QStringLiteral("IMP_RIB_IBAN"));
            if (champ.AsInteger() == Valeur_ && !champ.IsNull())
                return;
            if (!EnSaisie(MdBordereau->TblBordereau))
                MdBordereau->TblBordereau.Edit();
            champ.SetAsInteger(Valeur_);
        });
    };
    connect(RbImpRib, &QRadioButton::clicked, this, [choix] { choix(0); });
    connect(RbImpIbanBic, &QRadioButton::clicked, this, [choix] { choix(1); });
    // Continues the tab chain that ConstruireLigne made line by line, so it must come after the
    // loop that creates the last invoice field.
    setTabOrder(EdFacture[Lignes - 1], RbImpRib);
    setTabOrder(RbImpRib, RbImpIbanBic);

    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnImprimer = BoutonVerre(
        this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol, QStringLiteral("Imprimer le bordereau"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { BtnEnregistrerClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmBordereauDet::BtnAnnulerClick);
    connect(BtnImprimer, &QPushButton::clicked, this, &TFrmBordereauDet::BtnImprimerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmBordereauDet::BtnFermerClick);
    // The list changed the dataset's state before this connection existed, hence the direct call
    // to MajBoutons at the end of the constructor.
    connect(&md.DsBordereau, &TDataSource::StateChange, this, &TFrmBordereauDet::MajBoutons);

    auto* bas = new QHBoxLayout;
    bas->addWidget(new QLabel(QStringLiteral("Total Remise"), this));
    bas->addWidget(LblTotalRemise);
    bas->addWidget(RbImpRib);
    bas->addWidget(RbImpIbanBic);
    bas->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnImprimer, BtnFermer})
        bas->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addLayout(lignes);
    page->addLayout(bas);
    MajBoutons();
}

TFrmBordereauDet::~TFrmBordereauDet()
{
    if (MdBordereau && MdBordereau->Vue == this)
        MdBordereau->Vue = nullptr;
}

// Cle serves both as the key and as the displayed column, so the text chosen in the list is the
// very value written to Colonne.
TSDBLookupComboBox* TFrmBordereauDet::Liste(const QString& Nom, TDataSource* Source, const QString& Cle, const QString& Colonne)
{
    auto* liste = new TSDBLookupComboBox(this);
    liste->setObjectName(Nom);
    liste->SetListSource(Source);
    liste->SetKeyField(Cle);
    liste->SetListField(Cle);
    liste->SetDataSource(&MdBordereau->DsBordereau);
    liste->SetDataField(Colonne);
    return liste;
}

QLabel* TFrmBordereauDet::Valeur(const QString& Nom, const QString& Colonne)
{
    auto* valeur = new QLabel(this);
    valeur->setObjectName(Nom);
    binder_->Bind(valeur, Colonne);
    return valeur;
}

// n counts from 1, as the column and control names do, while the arrays are indexed from 0 by i.
// Rang and Colonne give the place of the line number; the five controls follow to its right.
void TFrmBordereauDet::ConstruireLigne(int n, QGridLayout* Grille, int Rang, int Colonne)
{
    const int i = n - 1;
    Grille->addWidget(new QLabel(QString::number(n) + QStringLiteral("-"), this), Rang, Colonne);
    CbxBanque[i] = Liste(Champ("CbxBanque_", n), &MdBordereau->DsListeBanque, QStringLiteral("BANQUE"), Champ("BQE_", n));
    CbxBanque[i]->setToolTip(QStringLiteral("Sélectionnez la banque du chèque à remettre"));
    EdEmetteur[i] = new QLineEdit(this);
    EdEmetteur[i]->setObjectName(Champ("EdEmetteur_", n));
    EdEmetteur[i]->setMaxLength(n <= 10 ? 40 : 30);
    binder_->Bind(EdEmetteur[i], Champ("EMETTEUR_", n));
    EdMontant[i] = new QLineEdit(this);
    EdMontant[i]->setObjectName(Champ("EdMontant_", n));
    EdMontant[i]->setToolTip(QStringLiteral("Saisir le montant du chèque"));
    EdMontant[i]->setAlignment(Qt::AlignRight);
    EdMontant[i]->setMaxLength(12);
    // Accepts an optional minus, digits, then a comma or a point with at most two decimals:
    // "-12,5" passes and "1.234" is stopped at the third decimal. The validator belongs to its
    // field and is destroyed with it.
    EdMontant[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*([.,][0-9]{0,2})?")), EdMontant[i]));
    binder_->Bind(EdMontant[i], Champ("MNT_", n));
    EdFacture[i] = new QLineEdit(this);
    EdFacture[i]->setObjectName(Champ("EdFacture_", n));
    EdFacture[i]->setMaxLength(15);
    binder_->Bind(EdFacture[i], Champ("FACTURE_", n));
    BtnAideFacture[i] = new QPushButton(QStringLiteral("..."), this);
    BtnAideFacture[i]->setObjectName(Champ("BtnAideFacture_", n));
    BtnAideFacture[i]->setToolTip(QStringLiteral("Rechercher une facture"));
    // n is captured by value, so each button keeps its own line number after the loop has moved
    // on.
    connect(BtnAideFacture[i], &QPushButton::clicked, this, [this, n] { BtnAideFactureClick(n); });
    QWidget* controles[] = {CbxBanque[i], EdEmetteur[i], EdMontant[i], EdFacture[i], BtnAideFacture[i]};
    for (int c = 0; c < 5; ++c)
        Grille->addWidget(controles[c], Rang, Colonne + 1 + c);
    // Line by line: bank, name, amount, invoice.
    if (n > 1)
        setTabOrder(EdFacture[i - 1], CbxBanque[i]);
    setTabOrder(CbxBanque[i], EdEmetteur[i]);
    setTabOrder(EdEmetteur[i], EdMontant[i]);
    setTabOrder(EdMontant[i], EdFacture[i]);
}

// The lookup lists are reopened before the binder reloads the controls, so accounts and banks are
// current each time the window is shown.
void TFrmBordereauDet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecuterCommande([] { MdBordereau->OuvrirListes(); }, MdBordereau->QrBanque);
    binder_->Refresh();
    // Any value other than 0 selects IBAN-BIC. setChecked does not emit clicked, so showing the
    // stored choice does not run the handler that writes the field.
    const bool iban = MdBordereau->TblBordereau.FieldByName(QStringLiteral("IMP_RIB_IBAN")).AsInteger() != 0;
    (iban ? RbImpIbanBic : RbImpRib)->setChecked(true);
    (creation_ ? static_cast<QWidget*>(EdDateRemise) : CbxBanque[0])->setFocus(Qt::OtherFocusReason);
}

// Controle is an object name such as "CbxBanque_4", which is why the controls are named with care
// above. An unknown name moves no focus.
void TFrmBordereauDet::Montrer(const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmBordereauDet::MajBoutons()
{
    TMdBaseFactDev::MajBoutonsSaisie(&MdBordereau->DsBordereau, BtnEnregistrer, BtnAnnuler);
}

void TFrmBordereauDet::MettreEnSaisie()
{
    if (!EnSaisie(MdBordereau->TblBordereau))
        MdBordereau->TblBordereau.Edit();
}

// The query is closed and reopened so that an account just added appears in the list. This happens
// whatever AjouterBanque did, and the focus then returns to the choice of account.
void TFrmBordereauDet::AjouterCompte()
{
    AjouterBanque(this);
    ExecuterCommande(
        [this] {
            MdBordereau->QrBanque.Close();
            MdBordereau->QrBanque.Open();
        },
        MdBordereau->QrBanque);
    EdRbaCode->setFocus(Qt::OtherFocusReason);
}

// The text still in the controls is written to the row first; if that fails nothing is posted. The
// post then runs the module's checks, and a failure returns false with the window still open.
bool TFrmBordereauDet::BtnEnregistrerClick()
{
    TSQuery& table = MdBordereau->TblBordereau;
    if (!binder_->UpdateRecord())
        return false;
    // With nothing pending there is nothing to post, so callers such as printing or closing go on
    // as after a store.
    if (!EnSaisie(table))
        return true;
    if (!ExecuterCommande([] { MdBordereau->Enregistrer(); }, table, Cles))
        return false;
    // Rereads the stored row by its ID. The result is not tested, since the slip is already stored
    // and a failed reread does not change that.
    ExecuterCommande([&table] { Refreshe(table, Cles); }, table);
    return true;
}

void TFrmBordereauDet::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    // The base done is called directly, as the override would only repeat this cancellation.
    Annuler({&MdBordereau->TblBordereau});
    QDialog::done(Rejected);
}

void TFrmBordereauDet::BtnFermerClick()
{
    TSQuery& table = MdBordereau->TblBordereau;
    if (!binder_->UpdateRecord())
        return;
    // A new slip counts as a change even if nothing was typed, while an edit counts only once a
    // field was modified. Opening a slip with Modifier and closing it at once therefore asks
    // nothing.
    const bool change = table.State() == dsInsert || (table.State() == dsEdit && table.Modified());
    if (change && MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?"))) {
        // A refused store keeps the window open, so the user can correct the entry instead of
        // losing it.
        if (!BtnEnregistrerClick())
            return;
    }
    // An untouched edit, or changes the user gave up, go back to what is stored.
    Annuler({&table});
    QDialog::done(Rejected);
}

// Catches the endings that bypass the buttons, such as the title bar's close, which QDialog turns
// into reject and then done. The pending edit is cancelled before the list gets control back. The
// module may already be gone, hence the test.
void TFrmBordereauDet::done(int Resultat)
{
    if (MdBordereau && EnSaisie(MdBordereau->TblBordereau))
        Annuler({&MdBordereau->TblBordereau});
    QDialog::done(Resultat);
}

void TFrmBordereauDet::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the window at once on Escape; going through BtnFermerClick gives the
    // user the question about unsaved changes.
    if (event->key() == Qt::Key_Escape) {
        BtnFermerClick();
        return;
    }
    // Enter only writes the field typed in: it must not click a line's search button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// The slip is put in edit state before the search opens, so the chosen invoice can be written to
// it. When the search is given up no field of the line is written, but the controls are reloaded
// all the same.
void TFrmBordereauDet::BtnAideFactureClick(int Ligne)
{
    ExecuterCommande(
        [this, Ligne] {
            QString numero, client;
            double montant = 0;
            MettreEnSaisie();
            if (SelFactureBordereau(numero, client, montant))
                MdBordereau->PrendreFacture(Ligne, numero, client, montant);
            binder_->Refresh();
        },
        MdBordereau->TblBordereau);
}

// A pending entry is stored first, so the paper matches a stored slip; if the store is refused,
// nothing is printed. An empty table ends here too.
void TFrmBordereauDet::BtnImprimerClick()
{
    TSQuery& table = MdBordereau->TblBordereau;
    if (EnSaisie(table) && !BtnEnregistrerClick())
        return;
    if (table.IsEmpty())
        return;
    ExecuterCommande([] {
        TMdBordereau& md = *MdBordereau;
        // Must come first: the account format and the slip number below, like the layouts
        // themselves, are read from the record it fills.
        md.PreparerImpression();
        const bool rib = md.CdsBordereau.FieldByName(QStringLiteral("IMP_RIB_IBAN")).AsInteger() == 0;
        const QString reference = QString::number(md.CdsBordereau.FieldByName(QStringLiteral("ID")).AsInteger());
        // Format 0 selects "RM" with the RIB, other values "RM2" with IBAN and BIC. The layout is
        // a local of the callback, so the report handed to Sortir is destroyed as soon as the
        // callback returns.
        ImprimerEditionPeriode(rib ? QStringLiteral("RM") : QStringLiteral("RM2"), reference, QDate(), QDate(),
            [rib](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
                if (rib) {
                    TFrmEBordereau edition(NoirEtBlanc);
                    Sortir(edition.QrBordereau);
                } else {
                    TFrmEBordereauIBANBIC edition(NoirEtBlanc);
                    Sortir(edition.QrBordereau);
                }
            });
    });
}
