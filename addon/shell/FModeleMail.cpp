/*
 * Lets the user edit two mail templates in one rich-text editor and choose for each whether to
 * receive a copy. Both templates and their copy flags are columns of TblModelesMail, which
 * showEvent reopens at the first showing. Configurer binds the editor to the chosen template's
 * column and shows the editing page. EditerLigne must come before a change, so that the row can
 * take it; ActSauvegarderExecute then moves the editor's content into the row and posts it, while
 * ActAnnulerExecute drops what is pending.
 */
#include "FModeleMail.h"

#include "FieldBinder.h"
#include "LigneUnique.h"
#include "MModeleMail.h"
#include "Messages.h"
#include "MBaseFactDevComplement.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The first two columns hold the template texts the editor is bound to, the last two the copy
// flags, stored as "T" or "F".
const QString ColonneUrssaf = QStringLiteral("MAIL_URSSAF_ERR_MAIL");
const QString ColonneAttestation = QStringLiteral("MAIL_ATTESTATION_FISCALE");
const QString CopieUrssaf = QStringLiteral("AJOUTER_COPIE_URSSAF");
const QString CopieAttestation = QStringLiteral("AJOUTER_COPIE_ATTESTATION");

// The button has no parent yet; it gets one, and with it an owner, when PageConfigurationModele
// places it in its layout.
QPushButton* NouveauSlot(const char* Nom)
{
    auto* slot = new QPushButton;
    slot->setObjectName(QString::fromLatin1(Nom));
    slot->setFlat(true);
    slot->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus, and so the caret where the word goes, in the text.
    slot->setFocusPolicy(Qt::NoFocus);
    return slot;
}

TAdvGlowButton* NouveauBouton(const char* Nom, const QString& Texte, const QString& Bulle = QString())
{
    auto* bouton = new TAdvGlowButton(Texte, nullptr);
    bouton->setObjectName(QString::fromLatin1(Nom));
    bouton->setToolTip(Bulle);
    return bouton;
}

// Applies a character format to the selection, or to the word under the caret without one.
void FormaterSelection(QTextEdit& Editeur, const QTextCharFormat& Format)
{
    QTextCursor curseur = Editeur.textCursor();
    if (!curseur.hasSelection())
        curseur.select(QTextCursor::WordUnderCursor);
    // textCursor() gave a copy, so selecting the word does not change the selection the user sees.
    // The first merge formats the existing text, the second also sets the format of what is typed
    // next, which matters when the caret touches no word.
    curseur.mergeCharFormat(Format);
    Editeur.mergeCurrentCharFormat(Format);
}

// Works as a toggle: on a list of the same style the caret's paragraph leaves it, otherwise a new
// list is created. Asking for numbers on a bulleted paragraph therefore switches it to numbers.
void Liste(QTextEdit& Editeur, QTextListFormat::Style Style)
{
    QTextCursor curseur = Editeur.textCursor();
    if (QTextList* liste = curseur.currentList(); liste && liste->format().style() == Style) {
        liste->remove(curseur.block());
        return;
    }
    curseur.createList(Style);
}

void Retrait(QTextEdit& Editeur, int Pas)
{
    QTextCursor curseur = Editeur.textCursor();
    QTextBlockFormat format = curseur.blockFormat();
    // The indent never goes below zero: 2 with a step of -1 gives 1, and 0 with the same step
    // stays 0.
    format.setIndent(std::max(0, format.indent() + Pas));
    curseur.setBlockFormat(format);
}

} // namespace

// The position of a word is its contract: entry i labels Slots[i] in Configurer and is what
// InsererVariable(i) inserts, whatever the object name of that button. "UR" has its own set; any
// other value gets the attestation set.
std::array<QString, 6> TFrmModeleMail::Variables(const QString& Modele)
{
    if (Modele == QLatin1String("UR"))
        return {QStringLiteral("ID_URSSAF"), QStringLiteral("MAIL_EN_ERREUR"), QStringLiteral("NOM_NAISSANCE"), QStringLiteral("NOM_USAGE"),
            QStringLiteral("PRENOM"), QStringLiteral("DATE_NAISSANCE")};
    return {QStringLiteral("CLIENT"), QStringLiteral("MON_NOM"), QStringLiteral("MON_PRENOM"), QStringLiteral("ANNEE"), QStringLiteral("MONTANT"),
        QStringLiteral("MONTANT_CESU_P")};
}

// The widgets are created here without a parent because the page builders called in the body place
// them in layouts, which then own them. The binder takes an address inside Module, so Module has
// to be declared before liaison_ in the class.
TFrmModeleMail::TFrmModeleMail(QWidget* parent)
    : TFrmAjoutDataRef(parent)
    , Module(new TMdModeleMail(this))
    , Pages(new QStackedWidget)
    , CbxCopieMailUrssaf(new TToggleSwitch)
    , CbxCopieMailAttestation(new TToggleSwitch)
    , LblCopieUrssaf(new TLabel(QStringLiteral("M'ajouter en copie")))
    , LblCopieAttestation(new TLabel(QStringLiteral("M'ajouter en copie")))
    , BtnConfigurerUrssaf(NouveauBouton("BtnConfigurerUrssaf", QStringLiteral("Configurer"), QStringLiteral("Configurer le courriel pour l'Urssaf")))
    , BtnConfigurerAttestationFiscale(NouveauBouton("BtnConfigurerAttestationFiscale", QStringLiteral("Configurer"),
          QStringLiteral("Confirgurer le mail pour l'envoi des attestations fiscales à destination de vos clients")))
    , BtnRetourListe(NouveauBouton("BtnRetourListe", QStringLiteral("Retour")))
    , Slots{NouveauSlot("LblNomPrenom"), NouveauSlot("LblMonNom"), NouveauSlot("LblNumero"), NouveauSlot("LblMontant"), NouveauSlot("LblDate"),
          NouveauSlot("LblDateEcheance")}
    , EdTexte(new QTextEdit)
    , ComboFont(new QFontComboBox)
    , ComboSize(new QComboBox)
    , liaison_(new TFieldBinder(&Module->DsModelesMail, this))
{
    setObjectName(QStringLiteral("FrmModeleMail"));
    setWindowTitle(QStringLiteral("Configuration"));
    lblTitle->setText(QStringLiteral("Configurer les courriels"));
    // The global pointer designates this dialog's own data module until the destructor clears it.
    MdModeleMail = Module;

    CbxCopieMailUrssaf->setObjectName(QStringLiteral("CbxCopieMailUrssaf"));
    CbxCopieMailAttestation->setObjectName(QStringLiteral("CbxCopieMailAttestation"));
    LblCopieUrssaf->setObjectName(QStringLiteral("LblCopieUrssaf"));
    LblCopieAttestation->setObjectName(QStringLiteral("LblCopieAttestation"));
    EdTexte->setObjectName(QStringLiteral("EdTexte"));
    ComboFont->setObjectName(QStringLiteral("ComboFont"));
    ComboSize->setObjectName(QStringLiteral("ComboSize"));
    Pages->setObjectName(QStringLiteral("Pages"));
    // The order of these two calls fixes the page indexes, which PageListe and PageConfiguration
    // must match.
    Pages->addWidget(PageListeModeles());
    Pages->addWidget(PageConfigurationModele());
    auto* disposition = new QVBoxLayout(PnlSaisie);
    disposition->addWidget(Pages);

    // clicked is emitted for a user's action but not for setChecked, so loading the switches in
    // showEvent does not put the row into edit.
    connect(CbxCopieMailUrssaf, &QCheckBox::clicked, this, [this] { BasculerCopie(*CbxCopieMailUrssaf, *LblCopieUrssaf, CopieUrssaf); });
    connect(CbxCopieMailAttestation, &QCheckBox::clicked, this,
        [this] { BasculerCopie(*CbxCopieMailAttestation, *LblCopieAttestation, CopieAttestation); });
    connect(BtnConfigurerUrssaf, &QPushButton::clicked, this, [this] { Configurer(QStringLiteral("UR"), ColonneUrssaf); });
    connect(BtnConfigurerAttestationFiscale, &QPushButton::clicked, this, [this] { Configurer(QStringLiteral("AF"), ColonneAttestation); });
    // Going back to the list runs the same save as the ActSauvegarder action.
    connect(BtnRetourListe, &QPushButton::clicked, this, [this] {
        ActSauvegarderExecute();
        Pages->setCurrentIndex(PageListe);
    });
    // The index is captured by value, so each button keeps its own slot number.
    for (int i = 0; i < int(Slots.size()); ++i)
        connect(Slots[i], &QPushButton::clicked, this, [this, i] { InsererVariable(i); });
    connect(ComboFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& Police) {
        QTextCharFormat format;
        format.setFontFamilies({Police.family()});
        FormaterSelection(*EdTexte, format);
    });
    // textActivated comes only from a choice by the user, so the setCurrentIndex in showEvent
    // formats nothing.
    connect(ComboSize, &QComboBox::textActivated, this, [this](const QString& Taille) {
        QTextCharFormat format;
        format.setFontPointSize(Taille.toDouble());
        FormaterSelection(*EdTexte, format);
    });
    EdTexte->installEventFilter(this);
    connect(ActSauvegarder, &QAction::triggered, this, [this] { ActSauvegarderExecute(); });
    connect(ActAnnuler, &QAction::triggered, this, [this] { ActAnnulerExecute(); });
}

TFrmModeleMail::~TFrmModeleMail()
{
    // Each global is cleared only if it still points to this dialog's objects; one that another
    // instance has since taken over is left alone.
    if (MdModeleMail == Module)
        MdModeleMail = nullptr;
    if (FrmModeleMail == this)
        FrmModeleMail = nullptr;
}

QWidget* TFrmModeleMail::PageListeModeles()
{
    auto* page = new QWidget;
    auto* disposition = new QVBoxLayout(page);
    // Builds one framed block per kind of mail: the title across three columns, then a row with
    // the text, the button and the copy switch with its label.
    const auto panneau = [disposition](const QString& Titre, const QString& Ligne, QWidget* Bouton, QWidget* Switch, QWidget* Libelle) {
        auto* groupe = new TPanel;
        auto* grille = new QGridLayout(groupe);
        grille->addWidget(new TLabel(Titre), 0, 0, 1, 3);
        grille->addWidget(new TLabel(Ligne), 1, 0);
        grille->addWidget(Bouton, 1, 1);
        auto* copie = new QHBoxLayout;
        copie->addWidget(Switch);
        copie->addWidget(Libelle);
        grille->addLayout(copie, 1, 2);
        disposition->addWidget(groupe);
    };
    panneau(QStringLiteral("Courriels envoyés pour les erreurs de mail client particulier Urssaf"),
        QStringLiteral("Personnaliser le courriel pour le mail  Urssaf"), BtnConfigurerUrssaf, CbxCopieMailUrssaf, LblCopieUrssaf);
    panneau(QStringLiteral("Courriels envoyés pour les attestations fiscales"),
        QStringLiteral("Personnaliser le courriel pour les attestations fiscales"), BtnConfigurerAttestationFiscale, CbxCopieMailAttestation,
        LblCopieAttestation);
    disposition->addStretch();
    return page;
}

QWidget* TFrmModeleMail::PageConfigurationModele()
{
    auto* page = new QWidget;
    auto* disposition = new QHBoxLayout(page);
    auto* variables = new QVBoxLayout;
    variables->addWidget(new TLabel(QStringLiteral("Variables à insérer")));
    for (QPushButton* slot : Slots)
        variables->addWidget(slot);
    variables->addStretch();
    variables->addWidget(BtnRetourListe);
    disposition->addLayout(variables);
    auto* edition = new QVBoxLayout;
    edition->addWidget(BarreOutils());
    edition->addWidget(EdTexte);
    disposition->addLayout(edition, 1);
    return page;
}

QWidget* TFrmModeleMail::BarreOutils()
{
    auto* barre = new QWidget;
    auto* disposition = new QHBoxLayout(barre);
    disposition->setContentsMargins(0, 0, 0, 0);
    // Wraps a toggle into a command. Reglage receives an empty format to fill and the format at
    // the caret to read; only the property it sets is merged, so making text bold leaves its font
    // and colour as they were.
    const auto style = [this](auto Reglage) {
        return [this, Reglage] {
            QTextCharFormat format;
            Reglage(format, EdTexte->currentCharFormat());
            FormaterSelection(*EdTexte, format);
        };
    };
    const auto alignement = [this](Qt::Alignment Alignement) { return [this, Alignement] { EdTexte->setAlignment(Alignement); }; };
    const std::pair<const char*, std::function<void()>> commandes[] = {
        {"Couper", [this] { EdTexte->cut(); }},
        {"Copier", [this] { EdTexte->copy(); }},
        {"Coller", [this] { EdTexte->paste(); }},
        {"Annuler", [this] { EdTexte->undo(); }},
        {"Rétablir", [this] { EdTexte->redo(); }},
        {"Gras", style([](QTextCharFormat& F, const QTextCharFormat& A) {
             // Anything heavier than normal counts as bold: a weight of 600 goes back to 400, and
             // 400 becomes 700.
             F.setFontWeight(A.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
         })},
        {"Italique", style([](QTextCharFormat& F, const QTextCharFormat& A) { F.setFontItalic(!A.fontItalic()); })},
        {"Souligné", style([](QTextCharFormat& F, const QTextCharFormat& A) { F.setFontUnderline(!A.fontUnderline()); })},
        {"Barré", style([](QTextCharFormat& F, const QTextCharFormat& A) { F.setFontStrikeOut(!A.fontStrikeOut()); })},
        {"Puces", [this] { Liste(*EdTexte, QTextListFormat::ListDisc); }},
        {"Numéros", [this] { Liste(*EdTexte, QTextListFormat::ListDecimal); }},
        {"Aligner à gauche", alignement(Qt::AlignLeft)},
        {"Centrer", alignement(Qt::AlignHCenter)},
        {"Aligner à droite", alignement(Qt::AlignRight)},
        {"Augmenter le retrait", [this] { Retrait(*EdTexte, 1); }},
        {"Diminuer le retrait", [this] { Retrait(*EdTexte, -1); }},
        {"Couleur du texte",
            [this] {
                const QColor couleur = QColorDialog::getColor(EdTexte->textColor(), this);
                // A cancelled colour dialog returns an invalid colour, and the text keeps its own.
                if (!couleur.isValid())
                    return;
                QTextCharFormat format;
                format.setForeground(couleur);
                FormaterSelection(*EdTexte, format);
            }},
    };
    // connect stores its own copy of each command, so the array may disappear when this method
    // ends. The commands must therefore capture this or values, not references to locals.
    for (const auto& [legende, commande] : commandes) {
        auto* bouton = new QToolButton;
        bouton->setText(QString::fromUtf8(legende));
        bouton->setToolTip(bouton->text());
        connect(bouton, &QToolButton::clicked, this, commande);
        disposition->addWidget(bouton);
    }
    // The first size, 8, is the one showEvent selects by index 0.
    for (const int taille : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComboSize->addItem(QString::number(taille));
    disposition->addWidget(ComboFont);
    disposition->addWidget(ComboSize);
    disposition->addStretch();
    return barre;
}

void TFrmModeleMail::showEvent(QShowEvent* event)
{
    TFrmAjoutDataRef::showEvent(event);
    // Loading happens at the first showing only. Repeating it at a later one would close the table
    // under a pending edit and throw the user back to the list page.
    if (ouverture_)
        return;
    ouverture_ = true;
    Module->TblModelesMail.Close();
    Module->TblModelesMail.Open();
    for (auto [Switch, Libelle, Colonne] :
        {std::tuple{CbxCopieMailUrssaf, LblCopieUrssaf, CopieUrssaf}, std::tuple{CbxCopieMailAttestation, LblCopieAttestation, CopieAttestation}}) {
        // Any value other than "T", an empty one included, shows the switch off and its label
        // greyed.
        Switch->setChecked(Module->TblModelesMail.FieldByName(Colonne).AsString() == QLatin1String("T"));
        Libelle->setEnabled(Switch->isChecked());
    }
    ComboFont->setCurrentFont(EdTexte->document()->defaultFont());
    ComboSize->setCurrentIndex(0);
    Pages->setCurrentIndex(PageListe);
}

void TFrmModeleMail::keyPressEvent(QKeyEvent* event)
{
    // These keys are stopped before the base class sees them, so they cannot trigger its handling.
    // Enter still breaks the line in the editor, because QTextEdit consumes that key itself before
    // it could reach the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TFrmAjoutDataRef::keyPressEvent(event);
}

bool TFrmModeleMail::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == EdTexte) {
        // The row goes into edit as soon as the editor gets the focus, before the first character
        // is typed. The event is not consumed here and goes on to the base class.
        if (event->type() == QEvent::FocusIn)
            EditerLigne();
        else if (event->type() == QEvent::MouseButtonRelease)
            ComboFont->setCurrentFont(EdTexte->document()->defaultFont());
    }
    return TFrmAjoutDataRef::eventFilter(objet, event);
}

void TFrmModeleMail::Configurer(const QString& Modele, const QString& Colonne)
{
    // Kept for InsererVariable, which picks its word from the set of the current template.
    modele_ = Modele;
    const std::array<QString, 6> mots = Variables(Modele);
    for (int i = 0; i < int(Slots.size()); ++i)
        Slots[i]->setText(QLatin1Char('"') + mots[i] + QLatin1Char('"'));
    // One editor serves both columns, so the old binding is removed before the new one is made.
    // Going from "UR" to "AF" unbinds and binds again; choosing "AF" twice leaves the binding
    // alone; the first call has nothing to unbind.
    if (colonne_ != Colonne) {
        if (!colonne_.isEmpty())
            liaison_->Unbind(EdTexte);
        liaison_->Bind(EdTexte, Colonne);
        colonne_ = Colonne;
    }
    Pages->setCurrentIndex(PageConfiguration);
}

void TFrmModeleMail::InsererVariable(int Slot)
{
    // The variable buttons never take the focus, so the editor may not have had it yet and the row
    // may not be in edit; hence this call first. The word goes in without the quotes shown on the
    // button and replaces any selected text: slot 1 of "AF" inserts MON_NOM.
    EditerLigne();
    EdTexte->textCursor().insertText(Variables(modele_)[Slot]);
}

void TFrmModeleMail::BasculerCopie(TToggleSwitch& Switch, TLabel& Libelle, const QString& Colonne)
{
    // The row must be in edit before the field is set. The flag then stays pending until a save
    // posts it or a cancel drops it.
    EditerLigne();
    Module->TblModelesMail.FieldByName(Colonne).SetAsString(Switch.isChecked() ? QStringLiteral("T") : QStringLiteral("F"));
    Libelle.setEnabled(Switch.isChecked());
}

void TFrmModeleMail::EditerLigne()
{
    // The callback sets the copy flags of a new row to "F", including three this dialog has no
    // switch for, so that none is left without a value.
    EditerLigneUnique(Module->TblModelesMail, [](TDataSet& Nouvelle) {
        for (const char* drapeau :
            {"AJOUTER_COPIE_DV", "AJOUTER_COPIE_AV", "AJOUTER_COPIE_RELANCE", "AJOUTER_COPIE_URSSAF", "AJOUTER_COPIE_ATTESTATION"})
            Nouvelle.FieldByName(QLatin1StringView(drapeau)).SetAsString(QStringLiteral("F"));
    });
}

void TFrmModeleMail::ActSauvegarderExecute()
{
    TQuery& table = Module->TblModelesMail;
    // The editor's content has to reach the row before Post. If UpdateRecord returns false,
    // nothing is posted and the row stays as it is.
    if (!liaison_->UpdateRecord())
        return;
    // Without a pending edit or insertion there is nothing to post, so saving twice in a row is
    // harmless.
    if (table.State() == dsEdit || table.State() == dsInsert)
        table.Post();
}

void TFrmModeleMail::ActAnnulerExecute()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    // Cancel also drops copy flags changed since the last save, not just the text. Answering no
    // leaves both the edit and the window as they are.
    Module->TblModelesMail.Cancel();
    close();
}
