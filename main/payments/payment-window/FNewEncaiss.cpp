/*
 * Builds the payment window and keeps its widgets in step with the data module MdNewEncaiss. User
 * actions go to the module through ExecuterCommande, and the module answers through the
 * TVueNewEncaiss methods, which address a line by one index covering operations and credits. The
 * slots are created up front and those without a line are deleted when the module gives its
 * counts, so code that reaches a slot has to expect null widgets. The header fields are bound to
 * the module's record by liaison_, which must be flushed before saving.
 */
#include "FNewEncaiss.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "FAjoutModBanque.h"
#include "RegistreFenetres.h"
#include "FieldBinder.h"
#include "FormatNombre.h"
#include "MNewEncaiss.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SaisieDate.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

using donnees::S;

using donnees::Champ;

namespace {

QPushButton* Lien(QWidget* Parent, const QString& Nom, const QString& Texte)
{
    auto* b = new QPushButton(Texte, Parent);
    b->setObjectName(Nom);
    b->setFlat(true);
    // In a dialog, an auto-default button could be pressed by Enter while an amount is being
    // typed.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmNewEncaiss::TFrmNewEncaiss(TMdFactures& Ventes, const TDemandePaiement& Demande, QWidget* parent)
    : QDialog(parent)
    , Demande(Demande)
{
    setObjectName(QStringLiteral("FrmNewEncaiss"));
    setWindowTitle(QStringLiteral("Paiement"));
    // The module comes first because the binder attaches to its DsEntete, and the date field
    // created below needs the binder.
    MdNewEncaiss = new TMdNewEncaiss(Demande, LireDocumentPaiement(Ventes, Demande.DepuisAcomptes), this);
    liaison_ = new TFieldBinder(&MdNewEncaiss->DsEntete, this);

    auto* entete = new QGridLayout;
    LblClient = Nomme<QLabel>(this, "LblClient");
    LblClient->setText(Demande.CliCode + QStringLiteral(" - ") + Demande.CliRaisoc);
    entete->addWidget(new QLabel(QStringLiteral("Client"), this), 0, 0);
    entete->addWidget(LblClient, 0, 1);
    entete->addWidget(new QLabel(QStringLiteral("Date de paiement *"), this), 0, 2);
    EdDatePaiement = SaisieDate("EdDatePaiement", this, *liaison_, "RC_DATE");
    entete->addWidget(EdDatePaiement, 0, 3);
    entete->addWidget(new QLabel(QStringLiteral("Mode de paiement *"), this), 1, 0);
    EdModePaiement = Nomme<QComboBox>(this, "EdModePaiement");
    BtnAjoutModePaiement = Nomme<QPushButton>(this, "BtnAjoutModePaiement");
    BtnAjoutModePaiement->setText(QStringLiteral("+"));
    BtnAjoutModePaiement->setToolTip(QStringLiteral("Ajouter un mode de paiement"));
    BtnAjoutModePaiement->setAutoDefault(false);
    // BtnAjoutModePaiementClick calls this registered function without testing it, so the disabled
    // button is what prevents a call when none is registered.
    BtnAjoutModePaiement->setEnabled(static_cast<bool>(Fenetres::AjouterModePaiement));
    auto* mode = new QHBoxLayout;
    mode->addWidget(EdModePaiement, 1);
    mode->addWidget(BtnAjoutModePaiement);
    entete->addLayout(mode, 1, 1);
    entete->addWidget(new QLabel(S("Poste de trésorerie *"), this), 1, 2);
    EdBanque = Nomme<QComboBox>(this, "EdBanque");
    entete->addWidget(EdBanque, 1, 3);
    BtnAjoutBanque = Nomme<QPushButton>(this, "BtnAjoutBanque");
    BtnAjoutBanque->setText(QStringLiteral("+"));
    BtnAjoutBanque->setToolTip(QStringLiteral("Ajouter un compte bancaire"));
    BtnAjoutBanque->setAutoDefault(false);
    entete->addWidget(BtnAjoutBanque, 1, 4);
    entete->addWidget(new QLabel(S("Montant reçu"), this), 2, 0);
    EdRcMontant = Nomme<QLineEdit>(this, "EdRcMontant");
    // Accepts an optional minus, up to six digits, and a comma or point with up to two decimals:
    // "-1250,50" passes, "1234567" does not.
    EdRcMontant->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,6}([.,]\\d{0,2})?")), EdRcMontant));
    entete->addWidget(EdRcMontant, 2, 1);
    LblMontantRC = Nomme<QLabel>(this, "LblMontantRC");
    QFont gros = LblMontantRC->font();
    gros.setBold(true);
    gros.setPointSize(gros.pointSize() * 2);
    LblMontantRC->setFont(gros);
    entete->addWidget(LblMontantRC, 2, 2, 1, 3);

    LblAvertissement = Nomme<QLabel>(this, "LblAvertissement");
    LblAvertissement->setText(S("Une facture d'acompte existe pour cette facture, vous devez la marquer comme \"Payé\" ou l'annuler avant de "
                                "réaliser l'encaissement de cette facture"));
    LblAvertissement->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LblAvertissement->setWordWrap(true);
    LblAvertissement->hide();

    // Both areas must be complete before the module is opened further down, since its view calls
    // work on these slots and pages.
    QWidget* operations = CreerZone(ZoneOpe, "Ope", S("Opération en cours (factures / acomptes)"), true, 5, 15);
    QWidget* credits = CreerZone(ZoneCred, "Cred", S("Crédits (avoirs)"), false, 3, 9);

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer le paiement"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    // With no auto-default button, Enter in a field only ends its editing and cannot save or
    // cancel the payment.
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler})
        b->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);

    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addWidget(operations);
    page->addWidget(credits);
    page->addWidget(LblAvertissement);
    page->addLayout(boutons);

    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { BtnEnregistrerClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmNewEncaiss::reject);
    connect(BtnAjoutBanque, &QPushButton::clicked, this, [this] { BtnAjoutBanqueClick(); });
    connect(BtnAjoutModePaiement, &QPushButton::clicked, this, [this] { BtnAjoutModePaiementClick(); });
    // Qt sends editingFinished on Enter and again on loss of focus, even when nothing was typed.
    // The modified flag is set only by typing, not by setText, so an amount shown by the module is
    // not spread again. It is cleared before the command so that a second signal finds nothing to
    // do.
    connect(EdRcMontant, &QLineEdit::editingFinished, this, [this] {
        if (!EdRcMontant->isModified())
            return;
        EdRcMontant->setModified(false);
        ExecuterCommande([this] { MdNewEncaiss->RepartirMontantRecu(EdRcMontant->text()); });
    });

    // The view is attached before opening, so anything the module shows while it opens reaches
    // this window. The lists are filled afterwards from the module's queries.
    MdNewEncaiss->Vue = this;
    MdNewEncaiss->Ouvrir();
    RemplirListes();
    // The combos are bound once they have items, and by item data: the record holds the bare code,
    // not the "code - label" text on screen.
    liaison_->Bind(EdModePaiement, QStringLiteral("RC_PAIEMENT"), TComboValue::ItemData);
    liaison_->Bind(EdBanque, QStringLiteral("RBA_NOM"), TComboValue::ItemData);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmNewEncaiss::~TFrmNewEncaiss()
{
    // Child objects are deleted later, by the base class, so the module is detached first and
    // cannot call a window that is already partly destroyed.
    MdNewEncaiss->Vue = nullptr;
}

// Creates one area: the column titles, the pages of slots, then the paging links. AvecEcheance
// does double duty: it adds the due date column and also marks the area as the operations one,
// which decides the slot array, the module method called and the line index.
QWidget* TFrmNewEncaiss::CreerZone(TZone& Zone, const char* Suffixe, const QString& Titre, bool AvecEcheance, int ParPage, int Slots)
{
    const QString suffixe = QString::fromLatin1(Suffixe);
    auto* cadre = new QGroupBox(Titre, this);
    cadre->setObjectName(QStringLiteral("Grp") + suffixe);
    Zone.Cadre = cadre;
    Zone.ParPage = ParPage;
    Zone.Pages = new QStackedWidget(cadre);
    Zone.Pages->setObjectName(QStringLiteral("Pages") + suffixe);
    auto* colonnes = new QHBoxLayout;
    QStringList titres = {QStringLiteral("Description")};
    if (AvecEcheance)
        titres << S("Echéance");
    titres << QStringLiteral("Montant original") << QStringLiteral("Solde courant") << QStringLiteral("Paiement");
    for (const QString& t : titres)
        colonnes->addWidget(new QLabel(t, cadre), t == QLatin1String("Description") ? 3 : 1);
    // The two arrays have different sizes and therefore different types, so a null pointer here
    // stands for the credits array.
    std::array<TSlot, 15>* ope = AvecEcheance ? &SlotsOpe : nullptr;
    // Pages are added until the slots are covered: 15 slots by 5 give p = 0, 1 and 2.
    for (int p = 0; p * ParPage < Slots; ++p) {
        auto* feuille = new QWidget(Zone.Pages);
        auto* grille = new QGridLayout(feuille);
        grille->setContentsMargins(0, 0, 0, 0);
        grille->setVerticalSpacing(2);
        for (int r = 0; r < ParPage; ++r) {
            // Slots are numbered from 1 across the pages. With five per page, the third row of the
            // second page (p = 1, r = 2) is k = 8, stored at position 7 and named with the suffix
            // "Ope8".
            const int k = p * ParPage + r + 1;
            TSlot& s = ope ? (*ope)[k - 1] : SlotsCred[k - 1];
            const QString n = suffixe + QString::number(k);
            s.Coche = new QCheckBox(feuille);
            s.Coche->setObjectName(QStringLiteral("Cbx") + n);
            s.Description = new QLabel(feuille);
            s.Description->setObjectName(QStringLiteral("LblDesc") + n);
            if (AvecEcheance) {
                s.Echeance = new QLabel(feuille);
                s.Echeance->setObjectName(QStringLiteral("LblEch") + n);
            }
            s.Montant = new QLabel(feuille);
            s.Montant->setObjectName(QStringLiteral("LblMnt") + n);
            s.Solde = new QLabel(feuille);
            s.Solde->setObjectName(QStringLiteral("LblSolde") + n);
            s.Paiement = new QLineEdit(feuille);
            s.Paiement->setObjectName(QStringLiteral("EdPaiement") + n);
            // Unlike the amount received, a line's payment takes no minus sign; it allows up to
            // nine digits.
            s.Paiement->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}([.,]\\d{0,2})?")), s.Paiement));
            // The column counter moves past the due date only when there is one, so credit rows
            // close up without a gap.
            int c = 0;
            grille->addWidget(s.Coche, r, c++);
            grille->addWidget(s.Description, r, c++);
            if (s.Echeance)
                grille->addWidget(s.Echeance, r, c++);
            grille->addWidget(s.Montant, r, c++);
            grille->addWidget(s.Solde, r, c++);
            grille->addWidget(s.Paiement, r, c);
            const bool operation = AvecEcheance;
            // The clicked signal comes from the user and not from setChecked, so redrawing a line
            // does not tick it again in the module. The values are captured by copy because k and
            // operation end with the loop.
            connect(s.Coche, &QCheckBox::clicked, this, [this, operation, k](bool coche) {
                ExecuterCommande([&] { operation ? MdNewEncaiss->CocherOperation(k, coche) : MdNewEncaiss->CocherCredit(k, coche); });
            });
            QLineEdit* edit = s.Paiement;
            // Payments use the index shared by both areas: operation 1 is 1, while credit 1 is
            // PremierCredit.
            const int index = operation ? k : TMdNewEncaiss::PremierCredit - 1 + k;
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, index] {
                // Same guard as for the amount received: only typed text is checked, and only
                // once.
                if (!edit->isModified())
                    return;
                edit->setModified(false);
                ExecuterCommande([&] { MdNewEncaiss->ControlerPaiementLigne(index, edit->text()); });
            });
        }
        Zone.Pages->addWidget(feuille);
    }
    Zone.Premier = Lien(cadre, QStringLiteral("BtnPremier") + suffixe, QStringLiteral("<premier"));
    Zone.Precedent = Lien(cadre, QStringLiteral("BtnPrecedent") + suffixe, S("précédent"));
    Zone.Suivant = Lien(cadre, QStringLiteral("BtnSuivant") + suffixe, QStringLiteral("suivant"));
    Zone.Dernier = Lien(cadre, QStringLiteral("BtnDernier") + suffixe, QStringLiteral("dernier"));
    Zone.Page = new QLabel(cadre);
    Zone.Page->setObjectName(QStringLiteral("LblPage") + suffixe);
    // The area is a member of the window, so the pointer stays valid for the links. The page count
    // is read at the click, after AfficherZone may have reduced it.
    TZone* zone = &Zone;
    connect(Zone.Premier, &QPushButton::clicked, this, [this, zone] { MontrerPage(*zone, 0); });
    connect(Zone.Precedent, &QPushButton::clicked, this, [this, zone] { MontrerPage(*zone, zone->Pages->currentIndex() - 1); });
    connect(Zone.Suivant, &QPushButton::clicked, this, [this, zone] { MontrerPage(*zone, zone->Pages->currentIndex() + 1); });
    connect(Zone.Dernier, &QPushButton::clicked, this, [this, zone] { MontrerPage(*zone, zone->NombrePages - 1); });
    auto* liens = new QHBoxLayout;
    liens->addWidget(Zone.Premier);
    liens->addWidget(Zone.Precedent);
    liens->addWidget(Zone.Page);
    liens->addWidget(Zone.Suivant);
    liens->addWidget(Zone.Dernier);
    liens->addStretch();
    auto* disposition = new QVBoxLayout(cadre);
    disposition->addLayout(colonnes);
    disposition->addWidget(Zone.Pages);
    disposition->addLayout(liens);
    return cadre;
}

// Reloads both combos from the module's queries as they stand; a caller that has added a row must
// reopen the query first.
void TFrmNewEncaiss::RemplirListes()
{
    const auto remplir = [](QComboBox* Liste, TSQuery& Requete, const char* Code, const char* Libelle) {
        // Clearing and refilling would otherwise signal index changes, which a bound combo could
        // take for a choice by the user.
        const QSignalBlocker bloque(Liste);
        const QVariant choisi = Liste->currentData();
        Liste->clear();
        for (Requete.First(); !Requete.Eof(); Requete.Next()) {
            const QString code = Champ(Requete, Code).AsString();
            Liste->addItem(code + QStringLiteral(" - ") + Champ(Requete, Libelle).AsString(), code);
        }
        // When the earlier code is no longer in the list, findData returns -1 and nothing is
        // selected.
        Liste->setCurrentIndex(Liste->findData(choisi));
    };
    remplir(EdModePaiement, MdNewEncaiss->QrTypePaiement, "CODE", "LIBELLE");
    remplir(EdBanque, MdNewEncaiss->QrBanque, "RBA_NOM", "RBA_LIB");
    // The signals were blocked during the refill, so the bound controls are brought back in line
    // with the record here.
    liaison_->Refresh();
}

// Fits an area to its number of lines: fills the slots in use, deletes the rest, drops the empty
// pages and returns to the first page.
void TFrmNewEncaiss::AfficherZone(TZone& Zone, int Nombre)
{
    // Rounds up: 7 lines at 5 per page give (7 + 4) / 5 = 2 pages. With no line the area still
    // keeps one page.
    Zone.NombrePages = std::max(1, (Nombre + Zone.ParPage - 1) / Zone.ParPage);
    const bool operations = &Zone == &ZoneOpe;
    const int slots = operations ? TMdNewEncaiss::SlotsOperations : TMdNewEncaiss::SlotsCredits;
    for (int k = 1; k <= slots; ++k) {
        const int index = operations ? k : TMdNewEncaiss::PremierCredit - 1 + k;
        TSlot* s = Slot(index);
        // Removal is final: a later call with a larger count does not bring a deleted slot back.
        // The test on Coche skips slots removed by an earlier call, and a credit's missing due
        // date label is a null pointer, which delete accepts.
        if (k <= Nombre)
            AfficherLigne(index);
        else if (s->Coche) {
            // A slot without a line is removed: nothing of it can be ticked or counted afterwards.
            for (QWidget* w : std::initializer_list<QWidget*>{s->Coche, s->Description, s->Echeance, s->Montant, s->Solde, s->Paiement})
                delete w;
            *s = TSlot{};
        }
    }
    // Pages go from the end, after their slots were emptied above, so no slot keeps a pointer into
    // a deleted page. QStackedWidget::removeWidget does not delete the page, hence the explicit
    // delete.
    while (Zone.Pages->count() > Zone.NombrePages) {
        QWidget* feuille = Zone.Pages->widget(Zone.Pages->count() - 1);
        Zone.Pages->removeWidget(feuille);
        delete feuille;
    }
    // The credits area disappears when there is no credit; the operations area stays even when
    // empty.
    if (!operations)
        Zone.Cadre->setVisible(Nombre > 0);
    MontrerPage(Zone, 0);
}

void TFrmNewEncaiss::MontrerPage(TZone& Zone, int Page)
{
    // The clamp lets the links pass the current page plus or minus one without checking the ends.
    Page = std::clamp(Page, 0, Zone.NombrePages - 1);
    Zone.Pages->setCurrentIndex(Page);
    // Pages count from 0 inside and from 1 on screen, so page 1 of three reads "2 sur 3".
    Zone.Page->setText(QStringLiteral("%1 sur %2").arg(Page + 1).arg(Zone.NombrePages));
    Zone.Premier->setEnabled(Page > 0);
    Zone.Precedent->setEnabled(Page > 0);
    Zone.Suivant->setEnabled(Page < Zone.NombrePages - 1);
    Zone.Dernier->setEnabled(Page < Zone.NombrePages - 1);
}

// Turns a line index of the module into its slot, or null outside both ranges. A removed slot
// still has an address here but its widgets are null, so callers test both.
TFrmNewEncaiss::TSlot* TFrmNewEncaiss::Slot(int Index)
{
    if (Index >= 1 && Index <= TMdNewEncaiss::SlotsOperations)
        return &SlotsOpe[Index - 1];
    const int k = Index - TMdNewEncaiss::PremierCredit + 1;
    return k >= 1 && k <= TMdNewEncaiss::SlotsCredits ? &SlotsCred[k - 1] : nullptr;
}

const TFrmNewEncaiss::TSlot* TFrmNewEncaiss::Slot(int Index) const
{
    // The cast lets both versions share one lookup, which changes nothing; the result is const
    // again for the caller.
    return const_cast<TFrmNewEncaiss*>(this)->Slot(Index);
}

void TFrmNewEncaiss::AfficherAvertissementAcompte(bool Visible)
{
    LblAvertissement->setVisible(Visible);
}

void TFrmNewEncaiss::AfficherOperations(int Nombre)
{
    AfficherZone(ZoneOpe, Nombre);
}

void TFrmNewEncaiss::AfficherCredits(int Nombre)
{
    AfficherZone(ZoneCred, Nombre);
}

// Copies one row of CdsRecette into its slot. It moves the current row of that shared data set and
// does not restore it. A removed slot or a row that is not found is left alone.
void TFrmNewEncaiss::AfficherLigne(int Index)
{
    TSlot* s = Slot(Index);
    TClientDataSet& lignes = MdNewEncaiss->CdsRecette;
    const bool operation = Index < TMdNewEncaiss::PremierCredit;
    if (!s || !s->Coche
        || !lignes.Locate({QStringLiteral("INDEX"), QStringLiteral("OPERATION")}, {Index, operation ? QStringLiteral("T") : QStringLiteral("F")}))
        return;
    // Setting the tick from the data must not send signals as if the user had changed it.
    const QSignalBlocker bloque(s->Coche);
    s->Coche->setChecked(Champ(lignes, "SEL_OPE").AsString() == QLatin1String("T"));
    s->Description->setText(Champ(lignes, "DESC_OPE").AsString());
    if (s->Echeance)
        s->Echeance->setText(Champ(lignes, "DF_DATE").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    s->Montant->setText(TexteMontant(Champ(lignes, "MNT_OPE").AsFloat()));
    s->Solde->setText(TexteMontant(Champ(lignes, "SOLDE_OPE").AsFloat()));
    // The edit gets the input form of the amount, while the labels get the display form. setText
    // also clears the modified flag, so leaving the field does not send the value back.
    s->Paiement->setText(TexteSaisieMontant(Champ(lignes, "PAI_OPE").AsFloat()));
}

void TFrmNewEncaiss::ActiverSaisieLigne(int Index, bool Active)
{
    if (TSlot* s = Slot(Index); s && s->Paiement)
        s->Paiement->setEnabled(Active);
}

QString TFrmNewEncaiss::TextePaiementLigne(int Index) const
{
    const TSlot* s = Slot(Index);
    // A line without a slot reads as an empty text rather than an error.
    return s && s->Paiement ? s->Paiement->text() : QString();
}

void TFrmNewEncaiss::AfficherPaiementLigne(int Index, double Montant)
{
    if (TSlot* s = Slot(Index); s && s->Paiement)
        s->Paiement->setText(TexteSaisieMontant(Montant));
}

QString TFrmNewEncaiss::TexteMontantRecu() const
{
    return EdRcMontant->text();
}

void TFrmNewEncaiss::AfficherMontantRecu(double Montant)
{
    // The same amount goes to the edit and to the large label. The edit is left unmodified, so
    // this does not start another distribution over the lines.
    EdRcMontant->setText(TexteSaisieMontant(Montant));
    LblMontantRC->setText(TexteMontant(Montant));
}

// Brings a control into view by its object name and gives it the focus. The page comes first,
// since a control on a hidden page cannot take the focus: "EdPaiementOpe8" turns the operations to
// their second page. A header field is on no page and is only focused; an unknown name does
// nothing.
void TFrmNewEncaiss::Montrer(const QString& Controle)
{
    for (TZone* zone : {&ZoneOpe, &ZoneCred})
        for (int p = 0; p < zone->Pages->count(); ++p)
            if (zone->Pages->widget(p)->findChild<QWidget*>(Controle))
                MontrerPage(*zone, p);
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmNewEncaiss::BtnEnregistrerClick()
{
    // Writes header entries still pending in the controls to the record. If that is refused, the
    // save is not attempted and the window stays open.
    if (!liaison_->UpdateRecord())
        return;
    // The window closes only when Enregistrer returns true; otherwise the user keeps the entry on
    // screen.
    ExecuterCommande([this] {
        if (MdNewEncaiss->Enregistrer())
            accept();
    });
}

void TFrmNewEncaiss::BtnAjoutBanqueClick()
{
    ExecuterCommande([this] {
        AjouterBanque(this);
        // The query is reopened before the refill, which only reads rows already fetched. This
        // happens whether or not an account was added.
        MdNewEncaiss->OuvrirBanques();
        RemplirListes();
        EdBanque->setFocus(Qt::OtherFocusReason);
    });
}

// The new mode is offered, not chosen: the mode shown stays the one of the payment.
void TFrmNewEncaiss::BtnAjoutModePaiementClick()
{
    ExecuterCommande([this] {
        Fenetres::AjouterModePaiement(this);
        // Reopened for the same reason as the accounts; RemplirListes then restores the selection
        // by its code.
        MdNewEncaiss->OuvrirModesPaiement();
        RemplirListes();
        EdModePaiement->setFocus(Qt::OtherFocusReason);
    });
}

// Answering no leaves the window open with its entry untouched. After a yes, the module abandons
// the entry while the window still exists, and the base class then does the closing.
void TFrmNewEncaiss::reject()
{
    const QString& genre = Demande.TypeDocument;
    // Types other than AC and FA are asked about as the refund of a credit note.
    const QString question = genre == QLatin1String("AC") ? S("Etes-vous certain de vouloir annuler l'encaissement de l'acompte ?")
        : genre == QLatin1String("FA")                    ? S("Etes-vous certain de vouloir annuler l'encaissement de la facture ?")
                                                          : S("Etes-vous certain de vouloir annuler le remboursement de l'avoir ?");
    if (!MessageDlgInfoAsk(question))
        return;
    ExecuterCommande([this] { MdNewEncaiss->AbandonnerSaisie(); });
    QDialog::reject();
}

void OuvrirPaiement(TMdFactures& Module, const TDemandePaiement& Demande)
{
    TFrmNewEncaiss fiche(Module, Demande);
    // Clears the global on every way out, including an exception from exec(). Being declared after
    // the window, it is destroyed first, so FrmNewEncaiss is already null when the window's
    // destructor runs.
    struct TReference {
        ~TReference() { FrmNewEncaiss = nullptr; }
    } reference;
    // Set only once the window is fully built; during its constructor the global is not yet
    // pointing to it.
    FrmNewEncaiss = &fiche;
    fiche.exec();
}
