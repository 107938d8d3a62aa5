/*
 * Builds a rich-text editor with its toolbar and applies each tool to the selection or to the text
 * typed next. Tools act through the editor's current format and then give it back the focus, so
 * typing can go on. In the other direction, cursor moves update the font and size boxes. An event
 * filter on the editor enables the tools and handles special keys and links.
 */
#include "EditeurMentions.h"

#include "SaisieTexteRiche.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

TEditeurMentions::TEditeurMentions(const QString& Nom, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(Nom + QStringLiteral("Mentions"));
    // Created and named before any tool, because Outil builds each button's name from the
    // editor's: with Nom "Note", the bold button is "NoteGras".
    Editeur = new QTextEdit(this);
    Editeur->setObjectName(Nom);
    Editeur->installEventFilter(this);
    // A text edit receives its keys and focus itself but its mouse events through the viewport, so
    // both are filtered.
    Editeur->viewport()->installEventFilter(this);
    Police = new QFontComboBox(this);
    Police->setObjectName(Nom + QStringLiteral("Police"));
    Taille = new QComboBox(this);
    Taille->setObjectName(Nom + QStringLiteral("Taille"));
    Taille->setEditable(true);
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        Taille->addItem(QString::number(t));
    Taille->setCurrentText(QStringLiteral("10"));

    auto* barre = new QHBoxLayout;
    barre->addWidget(Police);
    barre->addWidget(Taille);
    // Every control put in this list is switched on and off by ActiverOutils; Outil adds the
    // buttons itself.
    outils_ << Police << Taille;
    QToolButton* couleur = Outil("Couleur", QStringLiteral("A"), QStringLiteral("Couleur du texte"));
    QToolButton* droite = Outil("Droite", QStringLiteral("⇥"), QStringLiteral("Aligner à droite"));
    QToolButton* centre = Outil("Centre", QStringLiteral("≡"), QStringLiteral("Centrer"));
    QToolButton* gauche = Outil("Gauche", QStringLiteral("⇤"), QStringLiteral("Aligner à gauche"));
    QToolButton* gras = Outil("Gras", QStringLiteral("G"), QStringLiteral("Gras (Ctrl+B)"));
    QToolButton* italique = Outil("Italique", QStringLiteral("I"), QStringLiteral("Italique (Ctrl+I)"));
    QToolButton* souligne = Outil("Souligne", QStringLiteral("S"), QStringLiteral("Souligné (Ctrl+U)"));
    QToolButton* puces = Outil("Puces", QStringLiteral("•"), QStringLiteral("Puces"));
    QToolButton* image = Outil("Image", QStringLiteral("Image"), QStringLiteral("Insérer une image"));
    gras->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    italique->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    souligne->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    for (QToolButton* b : {gras, italique, souligne})
        b->setCheckable(true);
    for (QToolButton* b : {couleur, droite, centre, gauche, gras, italique, souligne, puces, image})
        barre->addWidget(b);
    barre->addStretch();
    ActiverOutils(false);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(barre);
    colonne->addWidget(Editeur);

    // Merging changes only the properties set in f, so making a word bold keeps its colour, size
    // and font.
    const auto format = [this](const std::function<void(QTextCharFormat&)>& changer) {
        QTextCharFormat f;
        changer(f);
        Editeur->mergeCurrentCharFormat(f);
        Editeur->setFocus(Qt::OtherFocusReason);
    };
    connect(Police, &QFontComboBox::currentFontChanged, this,
        [format](const QFont& p) { format([&p](QTextCharFormat& f) { f.setFontFamilies({p.family()}); }); });
    // One signal covers a size picked from the list, the other a size typed into the box.
    connect(Taille, &QComboBox::activated, this, &TEditeurMentions::AppliquerTaille);
    connect(Taille->lineEdit(), &QLineEdit::editingFinished, this, &TEditeurMentions::AppliquerTaille);
    connect(gras, &QToolButton::clicked, this,
        [format](bool b) { format([b](QTextCharFormat& f) { f.setFontWeight(b ? QFont::Bold : QFont::Normal); }); });
    connect(italique, &QToolButton::clicked, this, [format](bool b) { format([b](QTextCharFormat& f) { f.setFontItalic(b); }); });
    connect(souligne, &QToolButton::clicked, this, [format](bool b) { format([b](QTextCharFormat& f) { f.setFontUnderline(b); }); });
    connect(couleur, &QToolButton::clicked, this, [this, format] {
        const QColor c = QColorDialog::getColor(Editeur->textColor(), this);
        // A cancelled colour dialog returns an invalid colour, and the text is left as it was.
        if (c.isValid())
            format([&c](QTextCharFormat& f) { f.setForeground(c); });
    });
    const auto aligner = [this](Qt::Alignment a) {
        Editeur->setAlignment(a);
        Editeur->setFocus(Qt::OtherFocusReason);
    };
    connect(droite, &QToolButton::clicked, this, [aligner] { aligner(Qt::AlignRight); });
    connect(centre, &QToolButton::clicked, this, [aligner] { aligner(Qt::AlignHCenter); });
    connect(gauche, &QToolButton::clicked, this, [aligner] { aligner(Qt::AlignLeft); });
    connect(puces, &QToolButton::clicked, this, [this] {
        QTextCursor curseur = Editeur->textCursor();
        // The button works as a switch: a line already in a list leaves it, any other line starts
        // a bulleted one.
        if (QTextList* liste = curseur.currentList()) {
            QTextBlockFormat bloc;
            bloc.setObjectIndex(-1);
            liste->remove(curseur.block());
            // Once removed, the line gets a fresh block format tied to no list; without it, the
            // line would keep the indent of the list.
            curseur.setBlockFormat(bloc);
        } else {
            curseur.createList(QTextListFormat::ListDisc);
        }
        Editeur->setFocus(Qt::OtherFocusReason);
    });
    connect(image, &QToolButton::clicked, this, [this] {
        InsererImageChoisie(*Editeur);
        Editeur->setFocus(Qt::OtherFocusReason);
    });
    // The menu entries are paired with the toolbar buttons, so each command is set up in one
    // place.
    DonnerMenuTexteRiche(*Editeur,
        {{QStringLiteral("Gras"), gras}, {QStringLiteral("Italique"), italique}, {QStringLiteral("Souligné"), souligne},
            {QStringLiteral("Insérer une image"), image}});
    connect(Editeur, &QTextEdit::cursorPositionChanged, this, &TEditeurMentions::SuivreCurseur);
}

QToolButton* TEditeurMentions::Outil(const char* Nom, const QString& Texte, const QString& Bulle)
{
    auto* b = new QToolButton(this);
    b->setObjectName(Editeur->objectName() + QLatin1String(Nom));
    b->setText(Texte);
    b->setToolTip(Bulle);
    outils_ << b;
    return b;
}

// A size that is no number counts as 8.
void TEditeurMentions::AppliquerTaille()
{
    bool ok = false;
    const int taille = Taille->currentText().toInt(&ok);
    QTextCharFormat f;
    // "12" gives 12, while "0", "-3" and "10.5" give 8, because toInt accepts whole numbers only.
    f.setFontPointSize(ok && taille > 0 ? taille : 8);
    Editeur->mergeCurrentCharFormat(f);
    Editeur->setFocus(Qt::OtherFocusReason);
}

void TEditeurMentions::SuivreCurseur()
{
    const QTextCharFormat f = Editeur->currentCharFormat();
    // Without the blockers, showing the font under the cursor would emit currentFontChanged and
    // apply that font to the text as if the user had chosen it.
    const QSignalBlocker a(Police);
    const QSignalBlocker b(Taille);
    // A format that names no family or size leaves the box on its last value; a size of 10.5 is
    // shown as 10.
    if (!f.fontFamilies().toStringList().isEmpty())
        Police->setCurrentFont(QFont(f.fontFamilies().toStringList().constFirst()));
    if (f.fontPointSize() > 0)
        Taille->setCurrentText(QString::number(int(f.fontPointSize())));
}

bool TEditeurMentions::eventFilter(QObject* Objet, QEvent* Event)
{
    // The event is not consumed, so the editor still takes the focus normally. Losing the focus is
    // not handled: the tools must stay enabled when a click on one of them takes the focus away.
    if (Objet == Editeur && Event->type() == QEvent::FocusIn) {
        ActiverOutils(true);
        Q_EMIT Entree();
    }
    // Returning true stops an event that the helper has dealt with; otherwise the editor would
    // handle it a second time.
    if (Objet == Editeur && ToucheTexteRiche(*Editeur, Event))
        return true;
    if (Objet == Editeur->viewport() && SuivreLien(*Editeur, Event))
        return true;
    return QWidget::eventFilter(Objet, Event);
}

void TEditeurMentions::ActiverOutils(bool Actifs)
{
    for (QWidget* w : outils_)
        w->setEnabled(Actifs);
}

int TEditeurMentions::HauteurDocument() const
{
    // The height follows the editor's present layout, so it changes with the width at which the
    // text wraps; a fraction is cut, 120.8 giving 120.
    return int(Editeur->document()->size().height());
}
