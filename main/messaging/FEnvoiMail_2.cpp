/*
 * Builds the compose window and holds a mail between AfficherMail, which fills it, and
 * RecupererMail, which reads the headers and attachment paths back. The body lives in rve. Each
 * attachment is a file in the temporary mail folder, named by the text of its row in lvFiles, so a
 * row and its file must come and go together. LectureSeule turns the same window into a viewer and
 * overrides what the formatting and attachment commands allow. Closing goes through done, which
 * can turn a cancel into a draft; SupprimerFichiersTemp is called after that.
 */
#include "FEnvoiMail_2.h"

#include "BoutonVerre.h"
#include "FChoixContact.h"
#include "FEditeurMail.h"
#include "FProprietesMail.h"
#include "MailTemporaire.h"
#include "Messages.h"
#include "MiseEnFormeMail.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// Bascule makes a button that stays pressed and reports through toggled; the others act once per
// click.
QToolButton* BoutonFormat(QWidget* Parent, const char* Nom, const QString& Texte, bool Bascule = false)
{
    auto* bouton = new QToolButton(Parent);
    bouton->setObjectName(QLatin1String(Nom));
    bouton->setText(Texte);
    bouton->setCheckable(Bascule);
    return bouton;
}

QAction* Action(QMenu* Menu, const char* Nom, const QString& Texte)
{
    QAction* action = Menu->addAction(Texte);
    action->setObjectName(QLatin1String(Nom));
    return action;
}

QLineEdit* ChampAdresse(QWidget* Parent, const char* Nom)
{
    auto* champ = new QLineEdit(Parent);
    champ->setObjectName(QLatin1String(Nom));
    champ->setFont(QFont(QStringLiteral("Arial"), 10));
    champ->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    return champ;
}

} // namespace

TFrmEnvoiMail::TFrmEnvoiMail(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEnvoiMail"));
    setWindowTitle(QStringLiteral("Nouveau message"));
    resize(994, 565);
    // The handlers reach the file dialogs through these members. An empty string means the user
    // cancelled, and the handlers then do nothing.
    ChoisirFichier = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("All files (*.*)")); };
    ChoisirDestination = [this](const QString& Nom) { return QFileDialog::getSaveFileName(this, QString(), Nom); };
    ChoisirImage
        = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp)")); };

    auto* menus = new QMenuBar(this);
    QMenu* message = menus->addMenu(QStringLiteral("Message"));
    mitSend = Action(message, "mitSend", QStringLiteral("Envoyer"));
    MitSave = Action(message, "MitSave", QStringLiteral("Sauvegarder && fermer"));
    mitClose = Action(message, "mitClose", QStringLiteral("Annuler"));
    QMenu* priorite = menus->addMenu(QStringLiteral("Priorité"));
    mitHigh = Action(priorite, "mitHigh", QStringLiteral("Haute"));
    mitMedium = Action(priorite, "mitMedium", QStringLiteral("Normale"));
    mitLow = Action(priorite, "mitLow", QStringLiteral("Basse"));
    for (QAction* a : {mitHigh, mitMedium, mitLow}) {
        a->setCheckable(true);
        // The triggered signal comes from the user's choice only, not from setChecked.
        // AfficherMail can therefore set the priority without marking the mail as modified.
        connect(a, &QAction::triggered, this, [this, a] {
            ChoisirPriorite(a);
            Modifier();
        });
    }
    mitMedium->setChecked(true);
    QMenu* pieces = menus->addMenu(QStringLiteral("Pièces jointes"));
    mitAddFile = Action(pieces, "mitAddFile", QStringLiteral("&Ajouter"));
    mitDeleteFile = Action(pieces, "mitDeleteFile", QStringLiteral("&Enlever"));
    mitSaveFile = Action(pieces, "mitSaveFile", QStringLiteral("&Sauvegarder..."));
    // A pop-up menu for the attachment list. It has its own actions, connected to the same slots
    // as those of the menu bar and enabled together with them in MajPiecesJointes.
    auto* pmFiles = new QMenu(this);
    pmFiles->setObjectName(QStringLiteral("pmFiles"));
    mitAddFile2 = Action(pmFiles, "mitAddFile2", QStringLiteral("&Ajouter"));
    mitDeleteFile2 = Action(pmFiles, "mitDeleteFile2", QStringLiteral("&Supprimer"));
    mitSaveFile2 = Action(pmFiles, "mitSaveFile2", QStringLiteral("Enregistrer sous..."));
    connect(mitSend, &QAction::triggered, this, &TFrmEnvoiMail::EnvoyerClick);
    // Saving keeps a draft: it never sends.
    connect(MitSave, &QAction::triggered, this, [this] {
        // Cleared first, or done would ask whether to save what is just being saved.
        rve->document()->setModified(false);
        done(Brouillon);
    });
    connect(mitClose, &QAction::triggered, this, [this] { done(Annule); });
    for (QAction* a : {mitAddFile, mitAddFile2})
        connect(a, &QAction::triggered, this, &TFrmEnvoiMail::AjouterFichierClick);
    for (QAction* a : {mitDeleteFile, mitDeleteFile2})
        connect(a, &QAction::triggered, this, &TFrmEnvoiMail::SupprimerFichierClick);
    for (QAction* a : {mitSaveFile, mitSaveFile2})
        connect(a, &QAction::triggered, this, &TFrmEnvoiMail::EnregistrerFichierClick);

    BtnA = BoutonVerre(this, QStringLiteral("BtnA"), QStringLiteral("A"), GrisRepos, GrisSurvol);
    BtnCc = BoutonVerre(this, QStringLiteral("BtnCc"), QStringLiteral("Cc"), GrisRepos, GrisSurvol);
    BtnCci = BoutonVerre(this, QStringLiteral("BtnCci"), QStringLiteral("Cci"), GrisRepos, GrisSurvol);
    ToEdit = ChampAdresse(this, "ToEdit");
    CcEdit = ChampAdresse(this, "CcEdit");
    CciEdit = ChampAdresse(this, "CciEdit");
    for (QPushButton* b : {BtnA, BtnCc, BtnCci})
        connect(b, &QPushButton::clicked, this, [this] {
            // The picker works on copies, so a cancel leaves the three fields untouched.
            QString a = ToEdit->text(), cc = CcEdit->text(), cci = CciEdit->text();
            if (ChoisirContacts(a, cc, cci, true, false, false)) {
                ToEdit->setText(a);
                CcEdit->setText(cc);
                CciEdit->setText(cci);
            }
        });
    Label3 = new QLabel(QStringLiteral("Afficher Cc et Cci..."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter watches for the mouse release instead.
    Label3->installEventFilter(this);
    SubjectEdit = new QLineEdit(this);
    SubjectEdit->setObjectName(QStringLiteral("SubjectEdit"));
    SubjectEdit->setMaxLength(100);

    rve = new TEditeurMail(this);
    rve->setObjectName(QStringLiteral("rve"));
    rve->setAcceptRichText(true);
    rve->document()->setDefaultFont(QFont(QStringLiteral("Calibri"), 11));
    rve->document()->setDocumentMargin(5);
    // Typing marks the mail as modified, except while it is only viewed. Filling the window also
    // passes here, which is why AfficherMail clears the flag at its end.
    connect(rve, &QTextEdit::textChanged, this, [this] {
        if (!LectureSeule && !rve->isReadOnly())
            rve->document()->setModified(true);
    });

    BoldButton = BoutonFormat(this, "BoldButton", QStringLiteral("G"), true);
    ItalicButton = BoutonFormat(this, "ItalicButton", QStringLiteral("I"), true);
    UnderlineButton = BoutonFormat(this, "UnderlineButton", QStringLiteral("S"), true);
    LeftAlign = BoutonFormat(this, "LeftAlign", QStringLiteral("Gauche"));
    CenterAlign = BoutonFormat(this, "CenterAlign", QStringLiteral("Centre"));
    RightAlign = BoutonFormat(this, "RightAlign", QStringLiteral("Droite"));
    JustifyAlign = BoutonFormat(this, "JustifyAlign", QStringLiteral("Justifié"));
    BulletsButton = BoutonFormat(this, "BulletsButton", QStringLiteral("Puces"));
    BtnInsertGraphic = BoutonFormat(this, "BtnInsertGraphic", QStringLiteral("Image"));
    FontColor = BoutonFormat(this, "FontColor", QStringLiteral("Couleur"));
    IndentButton = BoutonFormat(this, "IndentButton", QStringLiteral("»"));
    IndentButton->setToolTip(QStringLiteral("Augmenter le retrait"));
    OutdentButton = BoutonFormat(this, "OutdentButton", QStringLiteral("«"));
    OutdentButton->setToolTip(QStringLiteral("Diminuer le retrait"));
    connect(IndentButton, &QToolButton::clicked, this, [this] { DecalerRetrait(rve->textCursor(), true); });
    connect(OutdentButton, &QToolButton::clicked, this, [this] { DecalerRetrait(rve->textCursor(), false); });
    // A link typed in the body becomes one at the key that ends it.
    rve->installEventFilter(this);
    MenuTableau = menus->addMenu(QStringLiteral("Tableau"));
    mitTableau = Action(MenuTableau, "mitTableau", QStringLiteral("Insérer un tableau..."));
    connect(mitTableau, &QAction::triggered, this, [this] {
        int lignes = 0, colonnes = 0;
        if (!DemanderTailleTableau(this, lignes, colonnes))
            return;
        // textCursor returns a copy. The place where InsererTableau leaves it counts for the
        // editor only once it is set back.
        QTextCursor curseur = rve->textCursor();
        InsererTableau(curseur, lignes, colonnes);
        rve->setTextCursor(curseur);
    });
    // One row per table command. The first column is the address of the member that receives the
    // action, so a new command needs its member, a row here and a place in the enabling list
    // below.
    const struct {
        QAction** action;
        const char* nom;
        const char* texte;
        ChangementTableau changement;
    } changements[] = {
        {&mitLigneTableau, "mitLigneTableau", "Insérer une ligne", ChangementTableau::LigneApres},
        {&mitColonneTableau, "mitColonneTableau", "Insérer une colonne", ChangementTableau::ColonneApres},
        {&mitSupprLigneTableau, "mitSupprLigneTableau", "Supprimer la ligne", ChangementTableau::SupprimerLigne},
        {&mitSupprColonneTableau, "mitSupprColonneTableau", "Supprimer la colonne", ChangementTableau::SupprimerColonne},
        {&mitFusionTableau, "mitFusionTableau", "Fusionner les cellules", ChangementTableau::Fusionner},
        {&mitScinderTableau, "mitScinderTableau", "Scinder la cellule", ChangementTableau::Scinder},
    };
    for (const auto& c : changements) {
        *c.action = Action(MenuTableau, c.nom, QString::fromUtf8(c.texte));
        // The change is captured by value, because the array is gone when the constructor returns
        // and the action fires later.
        connect(*c.action, &QAction::triggered, this, [this, changement = c.changement] { ChangerTableau(rve->textCursor(), changement); });
    }
    mitProprietesTableau = Action(MenuTableau, "mitProprietesTableau", QStringLiteral("Propriétés du tableau..."));
    connect(mitProprietesTableau, &QAction::triggered, this, [this] {
        // There is no current table when the cursor stands outside one, and the command then does
        // nothing.
        if (QTextTable* tableau = rve->textCursor().currentTable())
            ModifierProprietesTableau(this, *tableau);
    });
    // Alt+Enter: the properties of the table or the picture at the cursor.
    mitProprietesObjet = new QAction(QStringLiteral("Propriétés de l'objet..."), this);
    mitProprietesObjet->setObjectName(QStringLiteral("mitProprietesObjet"));
    mitProprietesObjet->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    // The shortcut works only while the editor itself has the focus, which is why the action is
    // also added to it.
    mitProprietesObjet->setShortcutContext(Qt::WidgetShortcut);
    rve->addAction(mitProprietesObjet);
    connect(mitProprietesObjet, &QAction::triggered, this, [this] {
        if (!rve->isReadOnly())
            ModifierProprietesObjet(this, rve->textCursor());
    });
    // A table is written in the body only; its rows and columns are changed from inside it.
    connect(MenuTableau, &QMenu::aboutToShow, this, [this] {
        const bool ecriture = !rve->isReadOnly();
        mitTableau->setEnabled(ecriture);
        for (QAction* a : {mitLigneTableau, mitColonneTableau, mitSupprLigneTableau, mitSupprColonneTableau, mitFusionTableau, mitScinderTableau,
                 mitProprietesTableau})
            a->setEnabled(ecriture && rve->textCursor().currentTable() != nullptr);
    });
    rve->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rve, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
        // The caller owns the menu Qt builds here, and it is freed once closed. The table actions
        // are only lent to it: they belong to MenuTableau and live on.
        std::unique_ptr<QMenu> menu(rve->createStandardContextMenu(Point));
        menu->addSeparator();
        // The Tableau menu is not really opening, so its signal is emitted by hand to bring the
        // enabled state of its actions up to date for the cursor's place.
        Q_EMIT MenuTableau->aboutToShow();
        menu->addActions(MenuTableau->actions());
        menu->addSeparator();
        mitProprietesObjet->setEnabled(!rve->isReadOnly());
        menu->addAction(mitProprietesObjet);
        menu->exec(rve->viewport()->mapToGlobal(Point));
    });
    connect(BoldButton, &QToolButton::toggled, this, [this](bool b) { rve->setFontWeight(b ? QFont::Bold : QFont::Normal); });
    connect(ItalicButton, &QToolButton::toggled, rve, &QTextEdit::setFontItalic);
    connect(UnderlineButton, &QToolButton::toggled, rve, &QTextEdit::setFontUnderline);
    connect(LeftAlign, &QToolButton::clicked, this, [this] { rve->setAlignment(Qt::AlignLeft); });
    connect(CenterAlign, &QToolButton::clicked, this, [this] { rve->setAlignment(Qt::AlignHCenter); });
    connect(RightAlign, &QToolButton::clicked, this, [this] { rve->setAlignment(Qt::AlignRight); });
    connect(JustifyAlign, &QToolButton::clicked, this, [this] { rve->setAlignment(Qt::AlignJustify); });
    connect(BulletsButton, &QToolButton::clicked, this, [this] { rve->textCursor().createList(QTextListFormat::ListDisc); });
    connect(FontColor, &QToolButton::clicked, this, [this] {
        // Held down while the colour dialog is open; a cancelled dialog returns an invalid colour
        // and the text keeps its own.
        FontColor->setDown(true);
        const QColor couleur = QColorDialog::getColor(rve->textColor(), this);
        FontColor->setDown(false);
        if (couleur.isValid())
            rve->setTextColor(couleur);
    });
    connect(BtnInsertGraphic, &QToolButton::clicked, this, [this] {
        QFile fichier(ChoisirImage());
        if (fichier.fileName().isEmpty() || !fichier.open(QIODevice::ReadOnly))
            return;
        // Its bytes, so that a JPEG, PNG or GIF goes out as it came.
        const QByteArray octets = fichier.readAll();
        // Bytes that Qt cannot decode as an image are dropped before anything is added to the
        // document.
        if (QImage::fromData(octets).isNull())
            return;
        // The number of formats in the document makes the name: with 7 formats it is
        // image-inseree-7. The inserted picture brings a format of its own, so the next picture
        // gets a higher number.
        const QUrl nom(QStringLiteral("image-inseree-%1").arg(rve->document()->allFormats().size()));
        // The bytes are registered before the picture that refers to them, so the editor finds
        // them when it draws it.
        rve->document()->addResource(QTextDocument::ImageResource, nom, octets);
        rve->textCursor().insertImage(nom.toString());
    });
    // The formatting follows the focus: on in the body, off in the address fields.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nouveau) {
        // A move of the focus to another widget, such as the font list, changes nothing. Otherwise
        // the bar would be switched off by the very act of using it.
        if (nouveau == rve)
            ActiverMiseEnForme(true);
        else if (nouveau == ToEdit || nouveau == CcEdit || nouveau == CciEdit)
            ActiverMiseEnForme(false);
    });
    CmbFontName = new QComboBox(this);
    CmbFontName->setObjectName(QStringLiteral("CmbFontName"));
    CmbFontName->addItems(QFontDatabase::families());
    // As wide as a usual font name, not the longest one: the bar fits a small screen.
    CmbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CmbFontName->setMinimumContentsLength(8);
    CmbFontSize = new QComboBox(this);
    CmbFontSize->setObjectName(QStringLiteral("CmbFontSize"));
    CmbFontSize->setEditable(true);
    for (const int taille : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        CmbFontSize->addItem(QString::number(taille));
    // The fourth size, 11, which matches the default font of the body.
    CmbFontSize->setCurrentIndex(3);
    connect(CmbFontName, &QComboBox::textActivated, this, [this](const QString& nom) {
        // Applied to the selection, or to what is typed next. The focus then returns to the body
        // so that writing can go on.
        rve->setFontFamily(nom);
        rve->setFocus();
    });
    connect(CmbFontSize, &QComboBox::textActivated, this, [this](const QString& texte) {
        bool nombre = false;
        // The box can be typed in: "14" gives 14, while "abc" or "10,5" is not a whole number and
        // gives 10.
        const int taille = texte.toInt(&nombre);
        rve->setFontPointSize(nombre ? taille : 10);
        rve->setFocus();
    });
    AdvGlowButton1
        = BoutonVerre(this, QStringLiteral("AdvGlowButton1"), QStringLiteral("Joindre"), GrisRepos, GrisSurvol, QStringLiteral("Joindre un fichier"));
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFrmEnvoiMail::AjouterFichierClick);
    BtnTexteBrut
        = BoutonVerre(this, QStringLiteral("BtnTexteBrut"), QStringLiteral("Texte Brut"), GrisRepos, GrisSurvol, QStringLiteral("Texte Brut"));
    connect(BtnTexteBrut, &QPushButton::clicked, this, &TFrmEnvoiMail::TexteBrutClick);
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Envoyer"), RougeRepos, RougeSurvol, QStringLiteral("Envoyer le message"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmEnvoiMail::EnvoyerClick);
    connect(BtnFermer, &QPushButton::clicked, this, [this] { done(Annule); });

    lvFiles = new QListWidget(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFiles, &QListWidget::customContextMenuRequested, this, [this, pmFiles](const QPoint& p) { pmFiles->popup(lvFiles->mapToGlobal(p)); });
    // The delete and save commands depend on the selected row, so they are refreshed whenever it
    // changes.
    connect(lvFiles, &QListWidget::currentRowChanged, this, &TFrmEnvoiMail::MajPiecesJointes);

    auto* adresses = new QVBoxLayout;
    for (auto [bouton, champ] : {std::pair{BtnA, ToEdit}, std::pair{BtnCc, CcEdit}, std::pair{BtnCci, CciEdit}}) {
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(bouton);
        ligne->addWidget(champ);
        adresses->addLayout(ligne);
    }
    auto* sujet = new QHBoxLayout;
    sujet->addWidget(new QLabel(QStringLiteral("Objet"), this));
    sujet->addWidget(SubjectEdit);
    sujet->addWidget(Label3);
    adresses->addLayout(sujet);
    auto* barre = new QHBoxLayout;
    barre->addWidget(CmbFontName);
    barre->addWidget(CmbFontSize);
    for (QToolButton* b : {BoldButton, ItalicButton, UnderlineButton, LeftAlign, CenterAlign, RightAlign, JustifyAlign, BulletsButton, IndentButton,
             OutdentButton, BtnInsertGraphic, FontColor})
        barre->addWidget(b);
    barre->addWidget(AdvGlowButton1);
    barre->addWidget(BtnTexteBrut);
    barre->addStretch();
    auto* corps = new QHBoxLayout;
    corps->addWidget(rve, 1);
    corps->addWidget(lvFiles);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnEnregistrer);
    bas->addWidget(BtnFermer);
    auto* racine = new QVBoxLayout(this);
    racine->setMenuBar(menus);
    racine->addLayout(adresses);
    racine->addLayout(barre);
    racine->addLayout(corps, 1);
    racine->addLayout(bas);

    // The starting state, set once all the widgets exist: no copy fields, no attachment list,
    // formatting off. The formatting comes on when showEvent gives the focus to the body.
    MasquerCopies();
    MasquerPiecesJointes();
    MajPiecesJointes();
    ActiverMiseEnForme(false);
}

bool TFrmEnvoiMail::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == Label3 && evenement->type() == QEvent::MouseButtonRelease) {
        // The visibility of the field is the state, so no separate flag has to be kept in step
        // with it.
        if (CcEdit->isVisible())
            MasquerCopies();
        else
            AfficherCopies();
        return true;
    }
    // The filter sees the key before the editor does, so the cursor still stands at the end of the
    // typed link. The event then goes on, and the key itself is typed after it.
    if (objet == rve && evenement->type() == QEvent::KeyPress && !rve->isReadOnly() && FinDeLien(*static_cast<QKeyEvent*>(evenement))) {
        // What follows the link is typed as the text before it was.
        const QTextCharFormat avant = rve->currentCharFormat();
        if (TerminerLien(rve->textCursor()))
            rve->setCurrentCharFormat(avant);
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFrmEnvoiMail::AfficherCopies()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCc, CcEdit, BtnCci, CciEdit})
        w->show();
    Label3->setText(QStringLiteral("Masquer Cc et Cci..."));
}

void TFrmEnvoiMail::MasquerCopies()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCc, CcEdit, BtnCci, CciEdit})
        w->hide();
    Label3->setText(QStringLiteral("Afficher Cc et Cci..."));
}

void TFrmEnvoiMail::AfficherPiecesJointes()
{
    // The list is shown or hidden by its width alone, 220 or 0, and stays a live widget with its
    // rows in both cases.
    lvFiles->setFixedWidth(220);
}

void TFrmEnvoiMail::MasquerPiecesJointes()
{
    lvFiles->setFixedWidth(0);
}

void TFrmEnvoiMail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Copy recipients already present must be seen before the mail goes out, so the fields open by
    // themselves when either holds something.
    if (!CcEdit->text().isEmpty() || !CciEdit->text().isEmpty())
        AfficherCopies();
    rve->setFocus();
}

void TFrmEnvoiMail::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through the Close button, so Escape also gets the question about unsaved changes.
        BtnFermer->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Priority and attachments lie outside the body but share its modified flag, the one that done
// looks at.
void TFrmEnvoiMail::Modifier()
{
    rve->document()->setModified(true);
}

void TFrmEnvoiMail::ChoisirPriorite(QAction* Choisie)
{
    // Exactly the chosen action stays checked. This also puts the mark back when the user picks
    // the current priority again, since Qt has just unchecked it.
    for (QAction* a : {mitHigh, mitMedium, mitLow})
        a->setChecked(a == Choisie);
}

void TFrmEnvoiMail::AfficherMail(const TMessageMail& Mail, const QStringList& ImagesNonUtilisees)
{
    SubjectEdit->setText(Mail.Sujet());
    ToEdit->setText(Mail.A().join(QStringLiteral(", ")));
    CcEdit->setText(Mail.Cc().join(QStringLiteral(", ")));
    CciEdit->setText(Mail.Cci().join(QStringLiteral(", ")));
    const TMessageMail::Priorite priorite = Mail.PrioriteMail();
    ChoisirPriorite(priorite == TMessageMail::Priorite::Basse ? mitLow : priorite == TMessageMail::Priorite::Haute ? mitHigh : mitMedium);
    for (const TMessageMail::Partie& partie : Mail.Parties()) {
        // An inline image with an identifier is listed only if the body does not show it. Any
        // other part is listed unless it is text without a file name, which is the body itself. So
        // a logo used in the text and an unnamed text/html part are skipped, while a PDF or a
        // named text/plain part gets a row.
        const bool image = partie.EnLigne && !partie.IdContenu.isEmpty() && partie.TypeContenu.startsWith(QLatin1String("image/"));
        const bool piece = !partie.TypeContenu.startsWith(QLatin1String("text/")) || !partie.NomFichier.isEmpty();
        if (image ? !ImagesNonUtilisees.contains(QStringLiteral("cid:") + partie.IdContenu) : !piece)
            continue;
        // The name is made unique first, since it serves both as the text of the row and as the
        // name of the file written next.
        QListWidgetItem* ligne = AjouterLigne(NomFichierMailUnique(NomPieceJointe(partie.NomFichier, partie.IdContenu)));
        QFile fichier(CheminMailTemp() + ligne->text());
        if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fichier.write(partie.Contenu);
    }
    if (lvFiles->count() > 0)
        AfficherPiecesJointes();
    // Filling the fields is not a change by the user.
    rve->document()->setModified(false);
}

// Brings back the headers only and returns the temporary paths of the attachments, in the order of
// the list. The body is left to the caller, which has the document.
QStringList TFrmEnvoiMail::RecupererMail(TMessageMail& Mail) const
{
    Mail.DefinirSujet(SubjectEdit->text());
    // The window has no sender field, so the sender is set again from the address the mail already
    // holds.
    Mail.DefinirExpediteur(Mail.AdresseExpediteur());
    Mail.DefinirA(ToEdit->text());
    Mail.DefinirCc(CcEdit->text());
    Mail.DefinirCci(CciEdit->text());
    Mail.DefinirPriorite(mitLow->isChecked() ? TMessageMail::Priorite::Basse
            : mitHigh->isChecked()           ? TMessageMail::Priorite::Haute
                                             : TMessageMail::Priorite::Normale);
    QStringList chemins;
    for (int i = 0; i < lvFiles->count(); ++i)
        chemins << CheminMailTemp() + lvFiles->item(i)->text();
    return chemins;
}

QListWidgetItem* TFrmEnvoiMail::AjouterLigne(const QString& Nom)
{
    // Giving the list as parent inserts the row, and the list then owns it.
    auto* ligne = new QListWidgetItem(Nom, lvFiles);
    MajPiecesJointes();
    return ligne;
}

// Works on a copy, so the user's own file is neither moved nor deleted later. It does not mark the
// mail as modified: AjouterFichierClick does that for a choice by the user, while a file attached
// on opening leaves the mail unmodified.
QListWidgetItem* TFrmEnvoiMail::AjouterFichier(const QString& Chemin)
{
    const QString nom = NomFichierMailUnique(QFileInfo(Chemin).fileName());
    // QFile::copy does not overwrite, so a leftover file of that name has to go first.
    QFile::remove(CheminMailTemp() + nom);
    QFile::copy(Chemin, CheminMailTemp() + nom);
    QListWidgetItem* ligne = AjouterLigne(nom);
    AfficherPiecesJointes();
    return ligne;
}

void TFrmEnvoiMail::AjouterFichierClick()
{
    if (LectureSeule)
        return;
    const QString chemin = ChoisirFichier();
    if (chemin.isEmpty())
        return;
    AjouterFichier(chemin);
    Modifier();
}

void TFrmEnvoiMail::SupprimerFichierClick()
{
    // The current row is -1 when nothing is selected.
    const int ligne = lvFiles->currentRow();
    if (LectureSeule || ligne < 0)
        return;
    // The file goes first, while the row can still give its name. takeItem then hands over the
    // row, which has to be deleted by hand.
    QFile::remove(CheminMailTemp() + lvFiles->item(ligne)->text());
    delete lvFiles->takeItem(ligne);
    // The selection stays at the same place or falls back to the new last row: of three rows,
    // removing row 2 selects row 1, and removing row 0 selects the row that took its place.
    if (lvFiles->count() > 0)
        lvFiles->setCurrentRow(std::min(ligne, lvFiles->count() - 1));
    Modifier();
    MajPiecesJointes();
}

void TFrmEnvoiMail::EnregistrerFichierClick()
{
    const QListWidgetItem* ligne = lvFiles->currentItem();
    if (ligne == nullptr)
        return;
    const QString destination = ChoisirDestination(ligne->text());
    if (destination.isEmpty())
        return;
    // The copy fails on an existing file, so the destination is removed first; the save dialog has
    // already asked the user about replacing it.
    QFile::remove(destination);
    QFile::copy(CheminMailTemp() + ligne->text(), destination);
}

// Must be called after each change of the rows, the selection or LectureSeule. Saving needs just a
// selected row, so the files of a mail being viewed can still be saved; adding and removing also
// need a mail open for writing.
void TFrmEnvoiMail::MajPiecesJointes()
{
    const bool choisie = lvFiles->currentRow() >= 0;
    mitDeleteFile->setEnabled(choisie && !LectureSeule);
    mitDeleteFile2->setEnabled(choisie && !LectureSeule);
    mitSaveFile->setEnabled(choisie);
    mitSaveFile2->setEnabled(choisie);
    mitAddFile->setEnabled(!LectureSeule);
    mitAddFile2->setEnabled(!LectureSeule);
    // The bar's button adds a file as the two menu items do: a mail being viewed takes none.
    AdvGlowButton1->setEnabled(!LectureSeule);
}

void TFrmEnvoiMail::ActiverMiseEnForme(bool Actif)
{
    // Read-only wins over the request, so the focus entering the body of a viewed mail does not
    // bring the bar back.
    const bool actif = Actif && !LectureSeule;
    for (QWidget* w : std::initializer_list<QWidget*>{CmbFontName, CmbFontSize, BoldButton, ItalicButton, UnderlineButton, LeftAlign, CenterAlign,
             RightAlign, JustifyAlign, BulletsButton, IndentButton, OutdentButton, BtnInsertGraphic, FontColor})
        w->setEnabled(actif);
}

void TFrmEnvoiMail::TexteBrutClick()
{
    // The caption is the state and names the format the click leads to. Going to plain text asks
    // for confirmation, and a refusal changes nothing; going back to HTML does not ask.
    if (BtnTexteBrut->text() == QLatin1String("Texte Brut")) {
        if (!MessageDlgInfoAsk(
                QStringLiteral("Attention, vous avez modifié le format de ce message de HTML en texte brut, toutes les mises en forme en "
                               "cours seront perdues"),
                QStringLiteral("Confirmez-vous votre sélection ?")))
            return;
        ActiverMiseEnForme(false);
        BtnTexteBrut->setText(QStringLiteral("Texte HTML"));
        BtnTexteBrut->setToolTip(
            QStringLiteral("Cliquer sur ce bouton pour basculer le message en HTML (possibilité de mettre en forme le message)"));
        return;
    }
    ActiverMiseEnForme(true);
    BtnTexteBrut->setText(QStringLiteral("Texte Brut"));
    BtnTexteBrut->setToolTip(QStringLiteral("Cliquer sur ce bouton pour basculer le message en texte brut (sans mise en forme)"));
}

void TFrmEnvoiMail::SetLectureSeule(bool Valeur)
{
    // Set before the calls below, because ActiverMiseEnForme and MajPiecesJointes both read it.
    LectureSeule = Valeur;
    ActiverMiseEnForme(false);
    for (QLineEdit* champ : {SubjectEdit, ToEdit, CcEdit, CciEdit}) {
        champ->setReadOnly(Valeur);
        champ->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    }
    rve->setReadOnly(Valeur);
    for (QAction* a : {mitHigh, mitMedium, mitLow})
        a->setEnabled(!Valeur);
    mitClose->setText(QStringLiteral("Fermer"));
    mitSend->setVisible(false);
    setWindowTitle(QStringLiteral("Visualiser E-Mail"));
    MajPiecesJointes();
}

void TFrmEnvoiMail::EnvoyerClick()
{
    // One recipient in any of the three fields is enough, so a mail with only blind copies can go
    // out. Spaces alone do not count.
    if (ToEdit->text().trimmed().isEmpty() && CcEdit->text().trimmed().isEmpty() && CciEdit->text().trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucune adresse mail sélectionnée, veuillez vérifier votre saisie"));
        return;
    }
    // The question is asked only when the subject is blank; answering no keeps the window open.
    if (SubjectEdit->text().trimmed().isEmpty()
        && !MessageDlgInfoAsk(QStringLiteral("Votre message ne comporte pas d'objet"), QStringLiteral("Souhaitez-vous l'envoyer quand même ?")))
        return;
    rve->document()->setModified(false);
    done(Envoi);
}

void TFrmEnvoiMail::done(int Resultat)
{
    // Asks only when closing would lose changes: not on a send, not for a viewed mail, not when
    // nothing was modified. Escape on a modified mail gives Brouillon if the user answers yes, and
    // stays Annule if the answer is no.
    if (Resultat != Envoi && !LectureSeule && rve->document()->isModified() && MitSave->isVisible()
        && MessageDlgInfoAsk(QStringLiteral("Le message a été modifié"), QStringLiteral("Souhaitez-vous le sauvegarder ?")))
        Resultat = Brouillon;
    rve->document()->setModified(false);
    QDialog::done(Resultat);
}

// Call it only after the attachments have been read back into the mail, since it deletes their
// files.
void TFrmEnvoiMail::SupprimerFichiersTemp()
{
    for (int i = 0; i < lvFiles->count(); ++i)
        QFile::remove(CheminMailTemp() + lvFiles->item(i)->text());
    // rmdir removes an empty folder only, so the folder stays if it still holds other files.
    QDir().rmdir(CheminMailTemp());
}
