/*
 * Shows one journal entry, its header and up to NbLignesEcriture lines, for typing or for reading
 * only. The data is in the datasets of TMdEcriture, where the lines are numbered fields such as
 * CATEGORIE_1 and CATEGORIE_2. Two binders tie most inputs to them, entete_ for the header and
 * lignes_ for the lines; the dates are not bound and go through EcrireDate. The constructor opens
 * the data, the first showEvent loads the lines, and BtnEnregistrerClick writes the inputs to the
 * datasets before it calls Enregistrer. However the dialog ends, done drops what a new entry left
 * pending.
 */
#include "FEcritureJournal.h"

#include "DbError.h"
#include "BoutonVerre.h"
#include "FSelection.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MEcriture.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Gives both the field names and the widget names of a line: nom("CATEGORIE_", 3) is
// "CATEGORIE_3". The prefix carries the underscore when there is one.
QString nom(const char* Prefixe, int n)
{
    return QString::fromLatin1(Prefixe) + QString::number(n);
}

QLabel* Total(QWidget* Parent, const char* Nom, bool Gras = false)
{
    auto* label = new QLabel(QStringLiteral("0,00"), Parent);
    label->setObjectName(QString::fromLatin1(Nom));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (Gras) {
        QFont police = label->font();
        police.setBold(true);
        label->setFont(police);
    }
    return label;
}

} // namespace

QList<QWidget*> TFrmEcritureJournal::TLigne::Controles() const
{
    // The order is that of the grid's columns and of titres in the constructor, since CreerLigne
    // puts control c in column c. Tab order, enabling and hiding use this list too: a control
    // missing from it would be neither placed nor hidden with its line.
    return {EdOrderID, CbxCategorie, EdDescription, EdDateEcheance, EdModePai, EdMntDebit, EdMntCredit, EdTVA, BtnSupprimerLigne};
}

// ModeSaisie true opens a new entry to fill in; false shows a stored one with its inputs disabled.
// Md must outlive the dialog, whose binders and lists point to its data sources. TypeEcriture is
// only kept here, for the preset applied at the first showing.
TFrmEcritureJournal::TFrmEcritureJournal(QWidget* owner, TMdEcriture& Md, bool ModeSaisie, int TypeEcriture)
    : QDialog(owner)
    , md_(Md)
    , modeSaisie_(ModeSaisie)
    , typeEcriture_(TypeEcriture)
{
    setObjectName(QStringLiteral("FrmEcritureJournal"));
    setWindowTitle(QStringLiteral("Ecriture du journal"));
    resize(994, 562);
    // One binder per data source, so that the header can be written without the lines, as
    // RecopierReference does.
    entete_ = new TFieldBinder(&md_.DsEcritureJournal, this);
    lignes_ = new TFieldBinder(&md_.DsEcriture, this);

    // The header.
    auto* pnlEntete = new QWidget(this);
    pnlEntete->setObjectName(QStringLiteral("PnlEntete"));
    auto* grilleEntete = new QGridLayout(pnlEntete);
    grilleEntete->setContentsMargins(0, 0, 0, 0);
    EdDateJournal = new TDateSaisie(ControleDate, pnlEntete);
    EdDateJournal->setObjectName(QStringLiteral("EdDateJournal"));
    EdDateJournal->setMaxLength(10);
    EdNumPiece = new QLineEdit(pnlEntete);
    EdNumPiece->setObjectName(QStringLiteral("EdNumPiece"));
    // The column holds ten characters: the input takes no more.
    EdNumPiece->setMaxLength(10);
    entete_->Bind(EdNumPiece, QStringLiteral("NUM_PIECE"));
    EdReference = new QLineEdit(pnlEntete);
    EdReference->setObjectName(QStringLiteral("EdReference"));
    // As long as the column: a preset's reference is longer than forty characters.
    EdReference->setMaxLength(100);
    entete_->Bind(EdReference, QStringLiteral("REFERENCE"));
    EdJournal = Liste(pnlEntete, QStringLiteral("EdJournal"), &md_.DsJournal, &md_.DsEcritureJournal, QStringLiteral("JOURNAL"),
        QStringLiteral("LIBELLE_JOURNAL"), QStringLiteral("JOURNAL"));
    const std::pair<const char*, QWidget*> entetes[] = {{"Date de journal *", EdDateJournal}, {"N° de la pièce *", EdNumPiece},
        {"Référence de la pièce *", EdReference}, {"Code Journal", EdJournal}};
    for (int c = 0; c < 4; ++c) {
        grilleEntete->addWidget(new QLabel(QString::fromUtf8(entetes[c].first), pnlEntete), 0, c);
        grilleEntete->addWidget(entetes[c].second, 1, c);
    }
    EdDateJournal->setFixedWidth(100);
    EdNumPiece->setFixedWidth(120);
    EdJournal->setFixedWidth(220);
    grilleEntete->setColumnStretch(2, 1);

    // The buttons.
    auto* pnlBoutons = new QWidget(this);
    pnlBoutons->setObjectName(QStringLiteral("PnlBoutons"));
    auto* rangBoutons = new QHBoxLayout(pnlBoutons);
    rangBoutons->setContentsMargins(0, 4, 0, 4);
    BtnEnregistrer = BoutonVerre(pnlBoutons, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer l'écriture"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(pnlBoutons, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnRAZ = BoutonVerre(pnlBoutons, QStringLiteral("BtnRAZ"), QStringLiteral("Remise à zéro"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(pnlBoutons, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    for (QPushButton* bouton : {BtnEnregistrer, BtnAnnuler, BtnRAZ, BtnFermer})
        rangBoutons->addWidget(bouton);
    rangBoutons->addStretch();

    // The lines, with the totals under the debit and credit columns.
    auto* pnlLignes = new QWidget(this);
    pnlLignes->setObjectName(QStringLiteral("PnlLignes"));
    auto* grille = new QGridLayout(pnlLignes);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(2);
    const char* const titres[] = {"", "Compte", "Description", "Echéance", "Mode Paiement", "Débit", "Crédit", "TVA", ""};
    for (int c = 0; c < 9; ++c)
        grille->addWidget(new QLabel(QString::fromUtf8(titres[c]), pnlLignes), 0, c);
    for (int n = 1; n <= NbLignesEcriture; ++n)
        CreerLigne(n, pnlLignes, grille);
    // Row 0 has the headings and rows 1 to NbLignesEcriture the lines. With 14 lines the three
    // totals take rows 15 to 17, and the two line buttons span these rows on the left.
    const int rangTotaux = NbLignesEcriture + 1;
    BtnAddLigne = BoutonVerre(pnlLignes, QStringLiteral("BtnAddLigne"), QStringLiteral("Ajouter ligne"), GrisRepos, GrisSurvol);
    BtnDeleteLigne = BoutonVerre(pnlLignes, QStringLiteral("BtnDeleteLigne"), QStringLiteral("Supprimer ligne"), GrisRepos, GrisSurvol);
    auto* boutonsLignes = new QHBoxLayout;
    boutonsLignes->addWidget(BtnAddLigne);
    boutonsLignes->addWidget(BtnDeleteLigne);
    boutonsLignes->addStretch();
    grille->addLayout(boutonsLignes, rangTotaux, 1, 3, 2);
    LblSsTotDebit = Total(pnlLignes, "LblSsTotDebit");
    LblSsTotCredit = Total(pnlLignes, "LblSsTotCredit");
    LblSsTotDebitTVA = Total(pnlLignes, "LblSsTotDebitTVA");
    LblSsTotCreditTVA = Total(pnlLignes, "LblSsTotCreditTVA");
    LblMntTotalDebit = Total(pnlLignes, "LblMntTotalDebit", true);
    LblMntTotalCredit = Total(pnlLignes, "LblMntTotalCredit", true);
    const std::tuple<const char*, QLabel*, QLabel*> totaux[] = {
        {"Sous-Total", LblSsTotDebit, LblSsTotCredit}, {"TVA", LblSsTotDebitTVA, LblSsTotCreditTVA}, {"Total", LblMntTotalDebit, LblMntTotalCredit}};
    for (int r = 0; r < 3; ++r) {
        auto* libelle = new QLabel(QString::fromUtf8(std::get<0>(totaux[r])), pnlLignes);
        libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Takes the font of its amount, so the word "Total" is bold like its figures.
        libelle->setFont(std::get<1>(totaux[r])->font());
        grille->addWidget(libelle, rangTotaux + r, 4);
        grille->addWidget(std::get<1>(totaux[r]), rangTotaux + r, 5);
        grille->addWidget(std::get<2>(totaux[r]), rangTotaux + r, 6);
    }

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(8, 4, 8, 4);
    disposition->setSpacing(2);
    disposition->addWidget(pnlEntete);
    disposition->addWidget(pnlBoutons);
    disposition->addWidget(pnlLignes);
    disposition->addStretch();

    // Tab order: the header, the buttons, then the lines one after the other, left to right.
    QList<QWidget*> ordre{EdDateJournal, EdNumPiece, EdReference, EdJournal, BtnEnregistrer, BtnAnnuler, BtnRAZ, BtnFermer};
    // EdOrderID is left out because it takes no focus. Lines still hidden are chained as well, so
    // the order holds once they are shown.
    for (const TLigne& l : Lignes)
        for (QWidget* w : l.Controles())
            if (w != l.EdOrderID)
                ordre.append(w);
    ordre.append(BtnAddLigne);
    ordre.append(BtnDeleteLigne);
    for (int i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    // One action shared by the menus of all the lines; it does not carry the line, which
    // RecopierReference finds by the focus.
    Recopierlarfrencedelapice1 = new QAction(QStringLiteral("Recopier la référence de la pièce"), this);
    Recopierlarfrencedelapice1->setObjectName(QStringLiteral("Recopierlarfrencedelapice1"));
    connect(Recopierlarfrencedelapice1, &QAction::triggered, this, &TFrmEcritureJournal::RecopierReference);
    connect(BtnAddLigne, &QPushButton::clicked, this, &TFrmEcritureJournal::BtnAddLigneClick);
    connect(BtnDeleteLigne, &QPushButton::clicked, this, &TFrmEcritureJournal::BtnDeleteLigneClick);
    connect(BtnRAZ, &QPushButton::clicked, this, &TFrmEcritureJournal::BtnRAZClick);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmEcritureJournal::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmEcritureJournal::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // The date inputs have no binder: leaving the field is what writes them.
    connect(EdDateJournal, &QLineEdit::editingFinished, this, [this] { EcrireDate(EdDateJournal, md_.Entete("DATE_PIECE")); });

    // The opening: the module's lists, the new header or the stored one with its VAT lines.
    md_.OuvrirListes();
    if (modeSaisie_)
        md_.NouvelleEcriture();
    else
        md_.OuvrirLignesTVA();
    // Registered once the widgets exist, so that the module has a complete window to address; the
    // destructor takes it back.
    md_.Vue = this;
    Activer();
}

TFrmEcritureJournal::~TFrmEcritureJournal()
{
    // Tested first, so that destroying this dialog does not unregister another one that has since
    // taken its place.
    if (md_.Vue == this)
        md_.Vue = nullptr;
}

// Source feeds the choices and Donnees receives the chosen key in Champ. Cle and Champ may differ:
// the VAT list uses the key DF_TYPE_TVA_1 for each line but writes to DF_TYPE_TVA_n.
TSDBLookupComboBox* TFrmEcritureJournal::Liste(
    QWidget* Parent, const QString& Nom, TDataSource* Source, TDataSource* Donnees, const QString& Cle, const QString& Affiche, const QString& Champ)
{
    auto* liste = ListeLiee(Parent, Nom, Source, Cle, Affiche, Donnees, Champ);
    // Long account names and labels scroll in the list: the window keeps to a small screen.
    liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    liste->setMinimumContentsLength(4);
    return liste;
}

QLineEdit* TFrmEcritureJournal::Montant(QWidget* Parent, const QString& Nom, const QString& Champ)
{
    auto* montant = new QLineEdit(Parent);
    montant->setObjectName(Nom);
    montant->setAlignment(Qt::AlignRight);
    // Room for the sign, a space between thousands, the comma and two decimals: "-123 456,78"
    // takes exactly 11 characters.
    montant->setMaxLength(11);
    montant->setFixedWidth(85);
    // Six digits before the comma, two after.
    montant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]{0,7}([.,][0-9]{0,2})?")), montant));
    lignes_->Bind(montant, Champ);
    return montant;
}

void TFrmEcritureJournal::CreerLigne(int n, QWidget* Panneau, QGridLayout* Grille)
{
    // Lines are numbered from 1 in the field and widget names, but from 0 in Lignes.
    TLigne& l = Lignes[n - 1];
    l.EdOrderID = new QLineEdit(Panneau);
    l.EdOrderID->setObjectName(nom("EdOrderID", n));
    l.EdOrderID->setReadOnly(true);
    l.EdOrderID->setFocusPolicy(Qt::NoFocus);
    l.EdOrderID->setAlignment(Qt::AlignRight);
    l.EdOrderID->setFixedWidth(30);
    lignes_->Bind(l.EdOrderID, nom("ORDER_ID_", n));
    l.CbxCategorie = Liste(Panneau, nom("CbxCategorie", n), &md_.DsPlanComptable, &md_.DsEcriture, QStringLiteral("NOM_A_AFFICHER"),
        QStringLiteral("NOM_A_AFFICHER"), nom("CATEGORIE_", n));
    l.CbxCategorie->setFixedWidth(210);
    l.EdDescription = new QLineEdit(Panneau);
    l.EdDescription->setObjectName(nom("EdDescription_", n));
    // As long as the column: the piece's reference copied into it is.
    l.EdDescription->setMaxLength(100);
    l.EdDescription->setFixedWidth(180);
    lignes_->Bind(l.EdDescription, nom("DESCRIPTION_", n));
    l.EdDescription->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(l.EdDescription, &QWidget::customContextMenuRequested, this, [this, &l](const QPoint& Position) {
        // The menu lasts only for this call; the action belongs to the dialog and outlives it,
        // ready for the next menu.
        QMenu menu(l.EdDescription);
        menu.addAction(Recopierlarfrencedelapice1);
        menu.exec(l.EdDescription->mapToGlobal(Position));
    });
    l.EdDateEcheance = new TDateSaisie(ControleDate, Panneau);
    l.EdDateEcheance->setObjectName(nom("EdDateEcheance_", n));
    l.EdDateEcheance->setMaxLength(10);
    l.EdDateEcheance->setFixedWidth(85);
    connect(
        l.EdDateEcheance, &QLineEdit::editingFinished, this, [this, n] { EcrireDate(Lignes[n - 1].EdDateEcheance, md_.Ligne("DATE_ECHEANCE_", n)); });
    l.EdModePai
        = Liste(Panneau, nom("EdModePai_", n), &md_.DsModPai, &md_.DsEcriture, QStringLiteral("CODE"), QStringLiteral("CODE"), nom("MODE_PAI_", n));
    l.EdModePai->setFixedWidth(80);
    l.EdMntDebit = Montant(Panneau, nom("EdMntDebit_", n), nom("MNT_DEBIT_", n));
    l.EdMntCredit = Montant(Panneau, nom("EdMntCredit_", n), nom("MNT_CREDIT_", n));
    l.EdTVA = Liste(Panneau, nom("EdTVA", n), &md_.DsCdsTVA, &md_.DsEcriture, QStringLiteral("DF_TYPE_TVA_1"), QStringLiteral("DF_TVA_LIB"),
        nom("DF_TYPE_TVA_", n));
    l.EdTVA->setFixedWidth(150);
    l.BtnSupprimerLigne = new QPushButton(Panneau);
    l.BtnSupprimerLigne->setObjectName(nom("BtnSupprimerLigne", n));
    l.BtnSupprimerLigne->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    l.BtnSupprimerLigne->setToolTip(QStringLiteral("Supprimer cette ligne"));
    l.BtnSupprimerLigne->setFixedSize(24, 24);
    // With autoDefault on, Enter on the focused button would click it and delete the line, instead
    // of reaching keyPressEvent, which moves the focus on.
    l.BtnSupprimerLigne->setAutoDefault(false);
    connect(l.BtnSupprimerLigne, &QPushButton::clicked, this, [this, n] { SupprimerLigne(n); });
    const QList<QWidget*> controles = l.Controles();
    // Row n is free for line n, as the headings take row 0.
    for (int c = 0; c < controles.size(); ++c)
        Grille->addWidget(controles[c], n, c);
}

void TFrmEcritureJournal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; loading again would overwrite what the user has typed.
    if (montre_)
        return;
    montre_ = true;
    nbLignes_ = 2;
    // The lines are prepared before a stored entry is loaded into them, and the totals follow the
    // loading. ChargerEcriture returns the count of lines used from then on as nbLignes_; a new
    // entry keeps 2.
    ExecuterCommande([this] {
        md_.PreparerLignes();
        if (!modeSaisie_)
            nbLignes_ = md_.ChargerEcriture();
        md_.AfficherTotaux();
        md_.AppliquerPreset(typeEcriture_);
    });
    entete_->Refresh();
    lignes_->Refresh();
    // The binders do not fill the dates, so they are copied here. The Active tests cover a dataset
    // left closed, for example when the commands above failed.
    EdDateJournal->setText(md_.TblEcritureJournal.Active() ? md_.Entete("DATE_PIECE").DisplayText() : QString());
    for (int n = 1; n <= NbLignesEcriture; ++n)
        Lignes[n - 1].EdDateEcheance->setText(md_.CdsEcriture.Active() ? md_.Ligne("DATE_ECHEANCE_", n).DisplayText() : QString());
    AfficherLignes();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // In a stored entry the date is disabled and cannot take the focus.
    if (EdDateJournal->isEnabled())
        EdDateJournal->setFocus(Qt::OtherFocusReason);
}

void TFrmEcritureJournal::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on, as Tab does: no key saves an entry by accident.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmEcritureJournal::Activer()
{
    // BtnFermer is absent on purpose: a stored entry, where the rest is disabled, must still offer
    // a button to close it.
    QList<QWidget*> controles{EdDateJournal, EdNumPiece, EdReference, EdJournal, BtnAddLigne, BtnDeleteLigne, BtnEnregistrer, BtnAnnuler, BtnRAZ};
    for (const TLigne& l : Lignes)
        controles.append(l.Controles());
    for (QWidget* w : controles)
        w->setEnabled(modeSaisie_);
}

void TFrmEcritureJournal::AfficherLignes()
{
    for (int n = 1; n <= NbLignesEcriture; ++n) {
        const bool visible = n <= 2 || (md_.CdsEcriture.Active() && md_.Ligne("CONTROLE_DATA_", n).AsString() != QLatin1String("F"));
        for (QWidget* w : Lignes[n - 1].Controles())
            w->setVisible(visible);
    }
}

void TFrmEcritureJournal::AfficherTotaux(const TTotauxEcriture& Totaux)
{
    const auto montrer = [](QLabel* Label, double Montant) { Label->setText(TexteMontant(Montant)); };
    montrer(LblSsTotDebit, Totaux.Debit);
    montrer(LblSsTotCredit, Totaux.Credit);
    montrer(LblSsTotDebitTVA, Totaux.DebitTVA);
    montrer(LblSsTotCreditTVA, Totaux.CreditTVA);
    // The total of a side is its subtotal plus its VAT: 100,00 and 20,00 on the debit side show
    // 120,00.
    montrer(LblMntTotalDebit, Totaux.Debit + Totaux.DebitTVA);
    montrer(LblMntTotalCredit, Totaux.Credit + Totaux.CreditTVA);
}

void TFrmEcritureJournal::Montrer(const QString& Controle)
{
    // A name that matches no widget, or a disabled one, is ignored, so a caller can give a name
    // without testing it first.
    if (auto* controle = findChild<QWidget*>(Controle); controle != nullptr && controle->isEnabled())
        FocusControle(controle);
}

void TFrmEcritureJournal::BtnAddLigneClick()
{
    if (nbLignes_ == NbLignesEcriture) {
        MessageDlgErreur(QStringLiteral("Le maximum de lignes (14) est atteint, vous ne pouvez pas ajouter de ligne supplémentaire"));
        return;
    }
    const int n = nbLignes_ + 1;
    if (!ExecuterCommande([this, n] {
            // A field can be written only while its dataset is being edited; one already in edit
            // or insert is left in that state.
            if (md_.CdsEcriture.State() == dsBrowse)
                md_.CdsEcriture.Edit();
            md_.Ligne("CONTROLE_DATA_", n).SetAsString(QStringLiteral("T"));
        }))
        return;
    // Counted only after the flag is written, so on failure nbLignes_ and CONTROLE_DATA_ still
    // agree.
    nbLignes_ = n;
    AfficherLignes();
}

void TFrmEcritureJournal::BtnDeleteLigneClick()
{
    if (nbLignes_ == 2) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas supprimer les 2ières lignes"));
        return;
    }
    // The last shown line goes, wherever the focus is; SupprimerLigne is the way to remove a
    // chosen one.
    const int n = nbLignes_;
    if (!ExecuterCommande([this, n] { md_.ViderLigne(n); }))
        return;
    --nbLignes_;
    // Clearing the data does not empty this input, which has no binder.
    Lignes[n - 1].EdDateEcheance->clear();
    AfficherLignes();
}

void TFrmEcritureJournal::SupprimerLigne(int N)
{
    // Text still waiting in the inputs must reach the dataset before the lines change there, or
    // the deletion would work on old values.
    if (!lignes_->UpdateRecord())
        return;
    if (!ExecuterCommande([this, N] { md_.SupprimerLigne(N); }))
        return;
    // Two lines stay on screen at the least: deleting one of the last two changes its data but not
    // the count.
    if (nbLignes_ > 2)
        --nbLignes_;
    // The dates from N to the end are read back, since the deletion may change the lines after N
    // and no binder refreshes these inputs.
    for (int n = N; n <= NbLignesEcriture; ++n)
        Lignes[n - 1].EdDateEcheance->setText(md_.Ligne("DATE_ECHEANCE_", n).DisplayText());
    AfficherLignes();
}

void TFrmEcritureJournal::BtnRAZClick()
{
    if (!ExecuterCommande([this] { md_.RemiseAZero(); }))
        return;
    // Back to the two lines of a new entry; the due dates are emptied by hand for want of a
    // binder.
    nbLignes_ = 2;
    for (const TLigne& l : Lignes)
        l.EdDateEcheance->clear();
    AfficherLignes();
}

void TFrmEcritureJournal::RecopierReference()
{
    for (int n = 1; n <= NbLignesEcriture; ++n) {
        // The line is the one whose description has the focus; with the focus elsewhere, the
        // action does nothing.
        if (!Lignes[n - 1].EdDescription->hasFocus())
            continue;
        // Writes the header first, so that a reference just typed is the one copied, not the value
        // stored before it.
        if (!entete_->UpdateRecord())
            return;
        ExecuterCommande([this, n] {
            if (md_.CdsEcriture.State() == dsBrowse)
                md_.CdsEcriture.Edit();
            md_.Ligne("DESCRIPTION_", n).SetAsString(md_.Entete("REFERENCE").AsString());
        });
        return;
    }
}

// Writes a date input to its field, in the header or in a line. True when the field agrees with
// the text, false when the text is not a date or the writing failed; the field's own dataset is
// the one put into edit.
bool TFrmEcritureJournal::EcrireDate(TDateSaisie* Edit, TField& Champ)
{
    const QString texte = Edit->text().trimmed();
    // An unchanged text stops here, so merely passing through the field does not put the dataset
    // into edit. The inputs are filled from DisplayText, which makes the two comparable.
    if (texte == Champ.DisplayText())
        return true;
    if (Edit->Refuse())
        return false;
    // Stays invalid when the text is empty, which below means clearing the field: erasing a date
    // is allowed.
    QDate jour;
    try {
        if (!texte.isEmpty())
            jour = LireDateSaisie(texte);
    } catch (const EConvertError&) {
        // The input's own exit check tells the user, once.
        return false;
    }
    return ExecuterCommande([&] {
        TDataSet& donnees = Champ.DataSet();
        if (donnees.State() == dsBrowse)
            donnees.Edit();
        if (!jour.isValid())
            Champ.Clear();
        else if (Champ.DataType() == ftDate)
            Champ.SetValue(jour);
        else
            Champ.SetAsDateTime(jour.startOfDay());
    });
}

// Leaving a field ignores the result of EcrireDate; here it counts. The journal date and the due
// dates are checked and written in turn, and the first failure stops the save. Hidden lines are
// included, where an empty text matching an empty field passes at once.
bool TFrmEcritureJournal::EcrireDates()
{
    QList<std::pair<TDateSaisie*, TField*>> dates{{EdDateJournal, &md_.Entete("DATE_PIECE")}};
    for (int n = 1; n <= NbLignesEcriture; ++n)
        dates.append({Lignes[n - 1].EdDateEcheance, &md_.Ligne("DATE_ECHEANCE_", n)});
    for (const auto& [edit, champ] : dates)
        if (!edit->Controler() || !EcrireDate(edit, *champ))
            return false;
    return true;
}

void TFrmEcritureJournal::BtnEnregistrerClick()
{
    // Dates, header, then lines: a false from one skips the rest, and Enregistrer runs only when
    // the datasets hold what the screen shows.
    if (!EcrireDates() || !entete_->UpdateRecord() || !lignes_->UpdateRecord())
        return;
    // On failure the dialog stays open with the input in place, so the user can correct it and
    // save again.
    if (!ExecuterCommande([this] { md_.Enregistrer(); }))
        return;
    MessageDlgInfo(QStringLiteral("Votre écriture a été enregistrée"));
    accept();
}

void TFrmEcritureJournal::BtnAnnulerClick()
{
    // Asks only when the setting wants it; without ParamGeneraux the entry is dropped with no
    // question. BtnFermer and Escape go straight to reject and do not ask.
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous l'annulation  de cette saisie ?")))
        return;
    reject();
}

// QDialog ends both accept() and reject() here, so one cleanup serves saving, cancelling, Escape
// and the close box. A stored entry skips it, as its inputs are disabled.
void TFrmEcritureJournal::done(int Resultat)
{
    // An entry left unsaved leaves nothing pending in the module.
    if (modeSaisie_)
        ExecuterCommande([this] {
            for (TDataSet* donnees : std::initializer_list<TDataSet*>{&md_.TblEcritureJournal, &md_.TblEcritureDet, &md_.TblEcritureDetTVA}) {
                // The record being typed is given up first, then CancelUpdates drops the changes
                // already posted but still held in the dataset. A closed dataset is passed over.
                if (donnees->State() == dsEdit || donnees->State() == dsInsert)
                    donnees->Cancel();
                if (donnees->Active())
                    donnees->CancelUpdates();
            }
        });
    QDialog::done(Resultat);
}
