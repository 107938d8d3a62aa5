/*
 * Edits the tariff row that MdArticles->TblArtTarif stands on, with a few figures of its article
 * beside it. Two binders tie the widgets to the two rows, and the check box handlers write
 * straight to the tariff, after which EtatGratuit reads the row to decide which prices may be
 * typed. MdArticles must exist before the window is built, and the tariff must be current by the
 * time it is shown. Saving posts the row and accepts; every exit passes through done, which
 * cancels whatever was not posted.
 */
#include "FArtTarif.h"

#include "BoutonVerre.h"
#include "FCalcQte.h"
#include "CreerControle.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "MArticles.h"
#include "Messages.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A figure followed by its unit.
QHBoxLayout* avecUnite(QWidget* controle, const QString& unite, QWidget* parent)
{
    // The stretch of 1 gives the spare width to the field and leaves the unit at its natural size.
    // The row has no parent yet: addRow on the form layout takes ownership of it.
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(controle, 1);
    ligne->addWidget(new QLabel(unite, parent));
    return ligne;
}

} // namespace

TFrmArtTarif::TFrmArtTarif(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmArtTarif"));
    setWindowTitle(QStringLiteral("Tarif de l'article ou de la prestation"));
    // The window deletes itself once closed, so a caller must not use a plain pointer to it
    // afterwards. The destructor withdraws the two shared pointers set just below.
    setAttribute(Qt::WA_DeleteOnClose);
    FrmArtTarif = this;
    // Registers the window with the data module, which can then reach it to colour the margin,
    // lock the fixed price or show a control.
    MdArticles->FenetreTarif = this;
    // Both binders are children of the window and go with it. They are separate because the tariff
    // and its article are two rows in two data sources.
    tarif_ = new TFieldBinder(&MdArticles->DsArtTarif, this);
    article_ = new TFieldBinder(&MdArticles->DsArticles, this);

    LblCodeTarif = CreerControle<QLabel>(this, "LblCodeTarif");
    EdLibCourt = CreerControle<QLineEdit>(this, "EdLibCourt");
    EdLibCourt->setMaxLength(60);
    CbxTarDefaut = CreerControle<QCheckBox>(this, "CbxTarDefaut");
    CbxTarDefaut->setText(QStringLiteral("Tarif par défaut"));
    LblPrix = CreerControle<QLabel>(this, "LblPrix");
    LblPrix->setText(QStringLiteral("Prix d'achat ou Prix unitaire HT"));
    EdPrixRevient = CreerControle<QLineEdit>(this, "EdPrixRevient");
    // A label, so this price can be read here but not typed. It shares a line with EdPrixRevient,
    // and showEvent leaves one of the two visible.
    EdArtPU = CreerControle<QLabel>(this, "EdArtPU");
    EdMargeBrute = CreerControle<QLineEdit>(this, "EdMargeBrute");
    EdPrixBrut = CreerControle<QLineEdit>(this, "EdPrixBrut");
    LblEcoPart = CreerControle<QLabel>(this, "LblEcoPart");
    LblCotisations = CreerControle<QLabel>(this, "LblCotisations");
    LblContForm = CreerControle<QLabel>(this, "LblContForm");
    LblFraisChambre = CreerControle<QLabel>(this, "LblFraisChambre");
    EdPrixNet = CreerControle<QLineEdit>(this, "EdPrixNet");
    LblMargeNette = CreerControle<QLabel>(this, "LblMargeNette");
    Label20 = CreerControle<QLabel>(this, "Label20");
    Label20->setText(QStringLiteral("%"));
    LblMargeEuros = CreerControle<QLabel>(this, "LblMargeEuros");
    EdPrixForfaitaire = CreerControle<QLineEdit>(this, "EdPrixForfaitaire");
    CbxAppliquerForfait = CreerControle<QCheckBox>(this, "CbxAppliquerForfait");
    CbxAppliquerForfait->setText(QStringLiteral("Appliquer tarif forfaitaire"));
    CbxGratuit = CreerControle<QCheckBox>(this, "CbxGratuit");
    CbxGratuit->setText(QStringLiteral("Offert"));
    LblTVAVente = CreerControle<QLabel>(this, "LblTVAVente");
    LblTVAVente->setText(QStringLiteral("TVA"));
    EdTVAVente = CreerControle<TSDBLookupComboBox>(this, "EdTVAVente");
    EdTVAVente->SetListSource(&MdArticles->DsTVA);
    EdTVAVente->SetKeyField(QStringLiteral("DF_TYPE_TVA"));
    EdTVAVente->SetListField(QStringLiteral("DF_TVA_LIB"));
    LblMontantTTC = CreerControle<QLabel>(this, "LblMontantTTC");
    EdCompteComptaVente = CreerControle<TSDBLookupComboBox>(this, "EdCompteComptaVente");
    EdCompteComptaVente->SetListSource(&MdArticles->DsCompteComptaVente);
    EdCompteComptaVente->SetKeyField(QStringLiteral("NUMERO"));
    EdCompteComptaVente->SetListField(QStringLiteral("NOM"));

    for (QLineEdit* prix : {EdPrixRevient, EdMargeBrute, EdPrixBrut, EdPrixNet, EdPrixForfaitaire})
        prix->setAlignment(Qt::AlignRight);
    // Each widget that shows a plain tariff column stands here with that column's name; a new one
    // needs only a line in this table.
    const std::pair<QWidget*, const char*> tarif[] = {{LblCodeTarif, "ART_TAR_ID"}, {EdLibCourt, "ART_TAR_LIB"}, {CbxTarDefaut, "ART_TAR_DEFAUT"},
        {EdPrixRevient, "PRIX_REVIENT"}, {EdMargeBrute, "ART_MARGE_BRUT"}, {EdPrixBrut, "ART_PRIX_BRUT"}, {LblCotisations, "MNT_CHARGES_SOC"},
        {LblContForm, "MNT_CONT_FORM"}, {LblFraisChambre, "MNT_FRAIS_CHAMBRE"}, {EdPrixNet, "ART_PRIX_VENTE"}, {LblMargeNette, "MARGE_NETTE"},
        {LblMargeEuros, "MARGE_NET_EUROS"}, {EdPrixForfaitaire, "ART_PRIX_FORFAIT"}, {CbxAppliquerForfait, "APPLIQUER_FORFAIT"},
        {CbxGratuit, "MNT_A_ZERO"}, {LblMontantTTC, "MONTANT_TTC"}};
    // qobject_cast gives null when the widget is of another kind, so the tests pick the right
    // Bind: EdPrixBrut takes the first branch, CbxGratuit the second, LblMontantTTC falls to the
    // last. That last cast is unchecked, so the table may hold only line edits, check boxes and
    // labels.
    for (const auto& [w, champ] : tarif) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            tarif_->Bind(edit, QString::fromUtf8(champ));
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            tarif_->Bind(box, QString::fromUtf8(champ));
        else
            tarif_->Bind(static_cast<QLabel*>(w), QString::fromUtf8(champ));
    }
    // The lookup boxes carry their own data source and stay out of the table. The VAT type is
    // stored on the tariff, whereas the sales account further down is stored on the article and so
    // is common to its tariffs.
    EdTVAVente->SetDataSource(&MdArticles->DsArtTarif);
    EdTVAVente->SetDataField(QStringLiteral("DF_TYPE_TVA"));
    article_->Bind(EdArtPU, QStringLiteral("ART_PRIX_ACHAT"));
    article_->Bind(LblEcoPart, QStringLiteral("MNT_ECO_PART"));
    EdCompteComptaVente->SetDataSource(&MdArticles->DsArticles);
    EdCompteComptaVente->SetDataField(QStringLiteral("CODE_COMPTA_VENTE"));

    // The clicked signal comes from the user, not from a box set by code. Displaying a tariff
    // already marked as free therefore doesn't run Offert and rewrite its figures.
    connect(CbxGratuit, &QCheckBox::clicked, this, &TFrmArtTarif::Offert);
    connect(CbxAppliquerForfait, &QCheckBox::clicked, this, &TFrmArtTarif::AppliquerForfait);

    auto* cout = new QHBoxLayout;
    cout->addWidget(EdPrixRevient, 1);
    cout->addWidget(EdArtPU, 1);
    cout->addWidget(new QLabel(QStringLiteral("€"), this));
    auto* marge = new QHBoxLayout;
    marge->addWidget(LblMargeNette, 1);
    marge->addWidget(Label20);
    auto* figures = new QFormLayout;
    figures->addRow(QStringLiteral("Code tarif"), LblCodeTarif);
    figures->addRow(QStringLiteral("Libellé Tarif *"), EdLibCourt);
    figures->addRow(QString(), CbxTarDefaut);
    figures->addRow(LblPrix, cout);
    figures->addRow(QStringLiteral("Marge brute"), avecUnite(EdMargeBrute, QStringLiteral("%"), this));
    figures->addRow(QStringLiteral("Prix de vente HT *"), avecUnite(EdPrixBrut, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Montant Eco-Part. HT"), avecUnite(LblEcoPart, QStringLiteral("€"), this));
    auto* titreCotisations = new QLabel(this);
    DefinirLegende(titreCotisations, QStringLiteral("Cotisations sociales && fiscales (prélèv. lib.) *"));
    figures->addRow(titreCotisations, avecUnite(LblCotisations, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Contribution F.P. *"), avecUnite(LblContForm, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Frais de Chambre *"), avecUnite(LblFraisChambre, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Prix Net HT (après déduction des cotisations)"), avecUnite(EdPrixNet, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("MARGE NETTE"), marge);
    figures->addRow(QStringLiteral("Soit"), avecUnite(LblMargeEuros, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Prix forfaitaire HT (tarif minimum facturé au client)"), avecUnite(EdPrixForfaitaire, QStringLiteral("€"), this));
    figures->addRow(QString(), CbxAppliquerForfait);
    figures->addRow(QString(), CbxGratuit);
    figures->addRow(LblTVAVente, EdTVAVente);
    figures->addRow(QStringLiteral("Montant TTC"), avecUnite(LblMontantTTC, QStringLiteral("€"), this));
    figures->addRow(QStringLiteral("Compte comptable vente"), EdCompteComptaVente);
    auto* note = new QLabel(this);
    DefinirLegende(note,
        QStringLiteral("* Cotisations sociales, fiscales, C.F.P && frais de "
                       "chambres calculées pour 1 article ou 1 prestation arrondis "
                       "selon la règle du C.G.I., à l'euro supérieur pour la "
                       "fraction supérieure ou égale à 0,5 et à l'euro inférieur "
                       "pour la fraction inférieure à 0,5"));
    note->setObjectName(QStringLiteral("LblNote"));
    note->setWordWrap(true);

    Btnfermer = BoutonVerre(this, QStringLiteral("Btnfermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmArtTarif::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmArtTarif::BtnAnnulerClick);
    // Fermer goes straight to reject, without the question that Annuler may ask; done then drops
    // the pending changes in both cases.
    connect(Btnfermer, &QPushButton::clicked, this, &QDialog::reject);
    BtnCalcQte = BoutonVerre(this, QStringLiteral("BtnCalcQte"), QStringLiteral("Aide               au Calcul"), GrisRepos, GrisSurvol);
    BtnCalcQte->setToolTip(QStringLiteral("Calculer votre marge selon différentes quantités"));
    connect(BtnCalcQte, &QPushButton::clicked, this, [] { CreerFicheSelect(FrmCalcQte); });
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnCalcQte);
    boutons->addStretch();
    for (QPushButton* b : {Btnfermer, BtnAnnuler, BtnEnregistrer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(figures);
    page->addWidget(note);
    page->addLayout(boutons);
    // The general settings may be absent, in which case the tooltips are left as they are.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmArtTarif::~TFrmArtTarif()
{
    // Each pointer is cleared only if it still names this window. Another tariff window built in
    // the meantime has put itself there, and a blind reset would cut it off from the module.
    if (MdArticles && MdArticles->FenetreTarif == this)
        MdArticles->FenetreTarif = nullptr;
    if (FrmArtTarif == this)
        FrmArtTarif = nullptr;
}

void TFrmArtTarif::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QString type = MdArticles->TblArticles.FieldByName(QStringLiteral("TYPE_ART")).AsString();
    // An article of any other type keeps the caption the constructor gave.
    if (type == QStringLiteral("Biens"))
        LblPrix->setText(QStringLiteral("Prix d'achat ou Prix unitaire *"));
    else if (type == QStringLiteral("Services"))
        LblPrix->setText(QStringLiteral("Frais associés à la prestation"));
    // Exactly one of the two cost fields is visible: the article's purchase price when
    // WArtPuUnique is set, the tariff's own cost otherwise or when there are no settings.
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    EdPrixRevient->setVisible(!prixUnique);
    EdArtPU->setVisible(prixUnique);
    // Without a company record, or with one not subject to VAT, the VAT choice is greyed but still
    // visible.
    const bool assujetti = Entreprise && Entreprise->WAssujettiTVA();
    LblTVAVente->setEnabled(assujetti);
    EdTVAVente->setEnabled(assujetti);
    EtatGratuit();
    MdArticles->RafraichirComptesVente();
    // The colour is set here for the row as it is on opening. A margin of 0 is not above 0 and
    // shows red like a loss; 12.5 shows green.
    CouleurMargeNette(MdArticles->TblArtTarif.FieldByName(QStringLiteral("MARGE_NETTE")).AsFloat() > 0);
    EdLibCourt->setFocus(Qt::OtherFocusReason);
}

// Takes its answer from the row, not from the check boxes, so it serves both the first display and
// a click on CbxGratuit.
void TFrmArtTarif::EtatGratuit()
{
    const bool gratuit = MdArticles->TblArtTarif.FieldByName(QStringLiteral("MNT_A_ZERO")).AsString() == QStringLiteral("T");
    for (QWidget* w : std::initializer_list<QWidget*>{EdMargeBrute, EdPrixBrut, EdPrixNet, CbxAppliquerForfait})
        w->setEnabled(!gratuit);
    // The fixed price needs two conditions. With MNT_A_ZERO at F it follows APPLIQUER_FORFAIT,
    // open on T and locked on F; with MNT_A_ZERO at T it is locked whatever the other flag says.
    EdPrixForfaitaire->setEnabled(
        !gratuit && MdArticles->TblArtTarif.FieldByName(QStringLiteral("APPLIQUER_FORFAIT")).AsString() == QStringLiteral("T"));
}

void TFrmArtTarif::Offert(bool Gratuit)
{
    // Only ticking the box changes figures. Unticking opens the fields again but does not bring
    // back the former prices, which were overwritten with 0.
    if (Gratuit) {
        TDataSet& tarif = MdArticles->TblArtTarif;
        ExecuterCommande(
            [&tarif] {
                for (const char* nom : {"ART_MARGE_BRUT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"})
                    tarif.FieldByName(QString::fromUtf8(nom)).SetAsFloat(0);
                // The fixed price is switched off along with its amount, so a free tariff keeps no
                // minimum to charge.
                tarif.FieldByName(QStringLiteral("APPLIQUER_FORFAIT")).SetAsString(QStringLiteral("F"));
                tarif.FieldByName(QStringLiteral("ART_PRIX_FORFAIT")).SetAsFloat(0);
            },
            tarif);
    }
    // Runs for a tick and an untick alike, after the writes, because it reads the flags they may
    // have changed.
    EtatGratuit();
}

void TFrmArtTarif::AppliquerForfait(bool Applique)
{
    EdPrixForfaitaire->setEnabled(Applique);
    // Giving up the fixed price also sets it to 0, so no amount remains behind a locked field.
    // Ticking the box leaves the amount alone and just opens the field.
    if (!Applique) {
        MdArticles->TblArtTarif.Edit();
        MdArticles->TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_FORFAIT")).SetAsFloat(0);
    }
}

void TFrmArtTarif::BtnEnregistrerClick()
{
    TDataSet& tarif = MdArticles->TblArtTarif;
    // With no change pending there is nothing to post, and the window stays open.
    if (tarif.State() != dsEdit && tarif.State() != dsInsert)
        return;
    // Brings what is still only in the bound widgets into the row before the Post. If that is
    // refused, the window stays open on the entry.
    if (!tarif_->UpdateRecord())
        return;
    // The window closes only when the Post went through; after a failure the user is still in
    // front of the figures and can correct them.
    if (ExecuterCommande([&tarif] { tarif.Post(); }, tarif, {QStringLiteral("ART_TAR_LIB")}))
        accept();
}

void TFrmArtTarif::BtnAnnulerClick()
{
    // The question is asked only if the settings call for it, and answering no returns to the
    // entry with nothing lost.
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation() && !MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        return;
    reject();
}

// Leaving without saving gives the tariff back as it was: a new one disappears.
// The other tariffs entered since the card opened keep their changes.
void TFrmArtTarif::done(int Resultat)
{
    TDataSet& tarif = MdArticles->TblArtTarif;
    // After a successful Post the row is in neither state, so saved work is not touched. A row
    // still being inserted or edited is given up here, whether the user came by Fermer, Annuler,
    // Escape or the title bar.
    if (tarif.State() == dsEdit || tarif.State() == dsInsert)
        tarif.Cancel();
    QDialog::done(Resultat);
}

void TFrmArtTarif::keyPressEvent(QKeyEvent* event)
{
    // QDialog would turn Escape into a direct reject. Sending it to the Annuler handler keeps the
    // confirmation, and returning stops the base class from closing the window after a no.
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmArtTarif::Montrer(const QString& Controle)
{
    // Controls are found by their Qt object name, children at any depth included. An unknown name
    // finds nothing and the call has no effect.
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmArtTarif::CouleurMargeNette(bool Positive)
{
    // The percent sign is a label of its own, so it needs the same style as the figure to change
    // colour with it.
    const QString style = Positive ? QStringLiteral("color: #009D4F;") : QStringLiteral("color: red;");
    LblMargeNette->setStyleSheet(style);
    Label20->setStyleSheet(style);
}

void TFrmArtTarif::ForfaitModifiable(bool Modifiable)
{
    // Applies the caller's decision as it stands, without looking at MNT_A_ZERO; a later
    // EtatGratuit works the state out again from the row.
    EdPrixForfaitaire->setEnabled(Modifiable);
}
