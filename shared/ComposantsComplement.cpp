/*
 * Builds the controls and the settings table that drives their look. Regler stores named values in
 * one dynamic property of the control, and LireReglage and CouleurReglage read them back.
 * AppliquerApparence copies some of them into the font and palette, while the painting methods
 * read others directly each time they draw. The side menu joins three parts: the split view
 * changes width step by step and signals its progress, the category list stacks the buttons, and
 * each button draws its action. The grid and the edits add keyboard, button and calendar handling
 * to the Qt widgets.
 */
#include "ComposantsComplement.h"

#include "CouleursComplement.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

using TableReglages = QHash<QByteArray, QVariant>;
constexpr const char* NomTable = "Reglages";

} // namespace

QVariant LireReglage(const QObject& Objet, const char* Nom, const QVariant& Defaut)
{
    const QVariant table = Objet.property(NomTable);
    if (!table.isValid())
        return Defaut;
    // The cast is unchecked, so the property must hold nothing but the table type Regler stores.
    // The key borrows the characters of Nom without copying them, which is enough for a lookup and
    // keeps the repeated reads during painting cheap.
    return static_cast<const TableReglages*>(table.constData())->value(QByteArray::fromRawData(Nom, qstrlen(Nom)), Defaut);
}

void Regler(QObject& Objet, const char* Nom, const QVariant& Valeur)
{
    Regler(Objet, {{Nom, Valeur}});
}

// Stores the values without asking for a repaint: after changing a visible control, call
// AppliquerApparence or update(). A list passed here rewrites the table once, where separate calls
// rewrite it once per setting.
void Regler(QObject& Objet, const std::vector<Reglage>& Reglages)
{
    auto table = qvariant_cast<TableReglages>(Objet.property(NomTable));
    // The table held by the control is let go first, so that the one changed here is not copied.
    Objet.setProperty(NomTable, QVariant());
    for (const Reglage& r : Reglages)
        table.insert(QByteArray(r.Propriete), r.Valeur);
    Objet.setProperty(NomTable, QVariant::fromValue(table));
}

// Unset and clNone give the same invalid colour here; a caller that must tell them apart also
// checks LireReglage, as TSurface::paintEvent does.
QColor CouleurReglage(const QObject& Objet, const char* Nom)
{
    const QVariant valeur = LireReglage(Objet, Nom);
    return valeur.canConvert<QColor>() ? valeur.value<QColor>() : QColor();
}

void AppliquerApparence(QWidget& Controle)
{
    const QVariant nomPolice = LireReglage(Controle, "FontName");
    const QVariant gras = LireReglage(Controle, "FontBold");
    // The font is set only when a setting asks for it, so that a control without one keeps
    // following its parent's font.
    if (nomPolice.isValid() || gras.isValid()) {
        QFont police = Controle.font();
        if (nomPolice.isValid())
            police.setFamily(nomPolice.toString());
        if (gras.isValid())
            police.setBold(gras.toBool());
        Controle.setFont(police);
    }
    QPalette palette = Controle.palette();
    const QColor texte = CouleurReglage(Controle, "FontColor");
    // setColor without a colour group covers the active, inactive and disabled states alike.
    if (texte.isValid())
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, texte);
    const QColor fond = CouleurReglage(Controle, "Color");
    if (fond.isValid())
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, fond);
    // The grids' second band and active row, the progress of the bars.
    const std::pair<const char*, QPalette::ColorRole> roles[]{{"BandSecondaryColor", QPalette::AlternateBase},
        {"ActiveRowColor", QPalette::Highlight}, {"SelectionTextColor", QPalette::HighlightedText}, {"ProgressColor", QPalette::Highlight}};
    // Applied in table order: ActiveRowColor and ProgressColor share the Highlight role, so
    // ProgressColor wins when a control has both.
    for (const auto& [nom, role] : roles)
        if (const QColor couleur = CouleurReglage(Controle, nom); couleur.isValid())
            palette.setColor(role, couleur);
    Controle.setPalette(palette);
    // A transparent control shows its parent; a label or a box with its own colour fills itself.
    if (LireReglage(Controle, "Transparent").isValid() && !qobject_cast<TSurface*>(&Controle))
        Controle.setAutoFillBackground(!LireReglage(Controle, "Transparent").toBool() && fond.isValid());
}

TSurface::TSurface(QWidget* parent)
    : QFrame(parent)
{
}

// Three cases: a valid colour fills the surface, an unset one uses the palette, and a colour set
// to clNone leaves the parent visible. The painter is a temporary, so it has ended before QFrame
// opens its own on the same widget to draw the frame on top.
void TSurface::paintEvent(QPaintEvent* event)
{
    const QColor couleur = CouleurReglage(*this, "Color");
    if (couleur.isValid())
        QPainter(this).fillRect(rect(), couleur);
    else if (!LireReglage(*this, "Color").isValid())
        QPainter(this).fillRect(rect(), palette().window());
    QFrame::paintEvent(event);
}

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
}

TLabel::TLabel(const QString& Texte, QWidget* parent)
    : QLabel(Texte, parent)
{
}

TAdvGlowButton::TAdvGlowButton(QWidget* parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_Hover);
    // Enter belongs to the form's own key handling, never to the button that has the focus.
    setAutoDefault(false);
}

TAdvGlowButton::TAdvGlowButton(const QString& Texte, QWidget* parent)
    : QPushButton(Texte, parent)
{
    setAttribute(Qt::WA_Hover);
    setAutoDefault(false);
}

QPixmap TAdvGlowButton::Image() const
{
    const QString liste = LireReglage(*this, "Images").toString();
    if (liste.isEmpty())
        return icon().pixmap(iconSize());
    // Any list name other than "VILBlack" means VILAqua, and a missing ImageIndex is passed on as
    // -1.
    const auto laquelle = liste == QLatin1String("VILBlack") ? ImagesComplement::Liste::VILBlack : ImagesComplement::Liste::VILAqua;
    return ImagesComplement::Image(laquelle, LireReglage(*this, "ImageIndex").isValid() ? LireReglage(*this, "ImageIndex").toInt() : -1);
}

bool TAdvGlowButton::event(QEvent* event)
{
    // The fill and border depend on underMouse(), so entering and leaving must both repaint; the
    // event still goes on to QPushButton.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QPushButton::event(event);
}

// Draws the whole button without the base class, in the order fill, border, picture, caption, so
// that each layer stays above the one before.
void TAdvGlowButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool survol = underMouse() && isEnabled();
    const QColor chaud = CouleurReglage(*this, "ColorHot");
    const QColor fond = survol && chaud.isValid() ? chaud : CouleurReglage(*this, "Color");
    // A transparent button is filled only under the mouse, and only if it has a valid ColorHot; a
    // disabled one never counts as hovered.
    if (!LireReglage(*this, "Transparent").toBool() || (survol && chaud.isValid()))
        p.fillRect(rect(), fond.isValid() ? fond : palette().button().color());
    const QColor bordureSurvol = CouleurReglage(*this, "BorderColorHot");
    const QColor bordure = survol && bordureSurvol.isValid() ? bordureSurvol : CouleurReglage(*this, "BorderColor");
    if (bordure.isValid()) {
        p.setPen(bordure);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // -1: on a 100 by 30 button, it covers columns 0 to 99 and rows 0 to 29.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QPixmap image = Image();
    const QString legende = text();
    int x = 6;
    if (!image.isNull()) {
        const QSize taille = image.deviceIndependentSize().toSize();
        // Without a caption the picture is centred: 24 pixels wide in a 40-pixel button, it starts
        // at 8. With a caption it starts at 6, and the text at 6 + 24 + 6 = 36.
        x = legende.isEmpty() ? (width() - taille.width()) / 2 : 6;
        p.drawPixmap(x, (height() - taille.height()) / 2, image);
        x += taille.width() + 6;
    }
    if (!legende.isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.setFont(font());
        const QRect zone = image.isNull() ? rect() : QRect(x, 0, width() - x - 4, height());
        p.drawText(zone, (image.isNull() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic, legende);
    }
}

void ColorGlassButton(TAdvGlowButton& Bouton)
{
    Regler(Bouton, "Transparent", false);
    Regler(Bouton, "Color", Couleurs::Blanc());
    Regler(Bouton, "BorderColor", QColor(224, 224, 224));
    Regler(Bouton, "BorderColorHot", QColor(166, 166, 166));
    Regler(Bouton, "FontColor", Couleurs::Noir());
    Regler(Bouton, "FontName", QStringLiteral("Segoe UI"));
    AppliquerApparence(Bouton);
    // The look settings carry no font size, so it is set last, on the font that AppliquerApparence
    // has just given the button.
    QFont police = Bouton.font();
    police.setPointSize(8);
    Bouton.setFont(police);
}

void ColorGlassBtnListe(TAdvGlowButton& Bouton, const QColor& Couleur)
{
    // The hover colour goes to both face and border, replacing the grey hover border set by
    // ColorGlassButton; call this one second.
    const QColor survol = Couleur == QColor(30, 144, 255) ? Couleur : Couleurs::Blanc();
    Regler(Bouton, "ColorHot", survol);
    Regler(Bouton, "BorderColorHot", survol);
    Bouton.update();
}

TBoutonCategorie::TBoutonCategorie(QAction* Action, int LargeurCompacte, QWidget* parent)
    : QToolButton(parent)
    , largeurCompacte_(LargeurCompacte)
{
    setDefaultAction(Action);
    // Replaces the three-letter prefix of the action's name: "ActFermer" gives "BtnFermer". The
    // action must therefore be named before its button is created.
    setObjectName(QStringLiteral("Btn") + Action->objectName().mid(3));
    setFixedHeight(TCategoryButtons::HauteurBouton);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TBoutonCategorie::SetLegendeVisible(bool Visible)
{
    legende_ = Visible;
    update();
}

QFont TBoutonCategorie::PoliceLegende() const
{
    // A long caption takes a smaller font rather than lose its end; the menu's width is fixed.
    constexpr int Marge = 6;
    constexpr double PlusPetite = 6;
    QFont police = font();
    const int place = width() - largeurCompacte_ - Marge;
    // In a menu 190 wide with a compact width of 50, the caption has 190 - 50 - 6 = 134 pixels.
    // The font shrinks by half points until the text fits or the size is no longer above 6, even
    // if the text is still too wide. A font sized in pixels reports -1 points and is left as it
    // is.
    while (police.pointSizeF() > PlusPetite && QFontMetrics(police).horizontalAdvance(text()) > place)
        police.setPointSizeF(police.pointSizeF() - 0.5);
    return police;
}

void TBoutonCategorie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The hover colour is a setting of the menu, not of the button, so it is read from the parent.
    const QColor chaud = parentWidget() ? CouleurReglage(*parentWidget(), "HotButtonColor") : QColor();
    if (underMouse() && isEnabled())
        p.fillRect(rect(), chaud.isValid() ? chaud : palette().highlight().color());
    const QPixmap image = icon().pixmap(QSize(24, 24), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!image.isNull())
        p.drawPixmap((largeurCompacte_ - 24) / 2, (height() - 24) / 2, image);
    if (legende_) {
        p.setFont(PoliceLegende());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(largeurCompacte_, 0, width() - largeurCompacte_, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

TCategoryButtons::TCategoryButtons(int LargeurCompacte, QWidget* parent)
    : QWidget(parent)
    , largeurCompacte_(LargeurCompacte)
    , disposition_(new QVBoxLayout(this))
{
    disposition_->setContentsMargins(0, 0, 0, 0);
    disposition_->setSpacing(0);
    // This stretch must stay the last item: it pushes the buttons to the top, and additions go in
    // just before it, at count() - 1. The first button thus goes to index 0 and the second to
    // index 1.
    disposition_->addStretch();
}

TBoutonCategorie* TCategoryButtons::AjouterBouton(QAction* Action)
{
    auto* bouton = new TBoutonCategorie(Action, largeurCompacte_, this);
    bouton->setFont(font());
    disposition_->insertWidget(disposition_->count() - 1, bouton);
    boutons_.append(bouton);
    return bouton;
}

void TCategoryButtons::AjouterSeparation()
{
    disposition_->insertSpacing(disposition_->count() - 1, HauteurBouton / 2);
}

// Reaches only the buttons already added; one added later starts with its caption visible.
void TCategoryButtons::SetLegendesVisibles(bool Visibles)
{
    for (TBoutonCategorie* bouton : boutons_)
        bouton->SetLegendeVisible(Visibles);
}

void TCategoryButtons::paintEvent(QPaintEvent*)
{
    const QColor couleur = CouleurReglage(*this, "Color");
    QPainter(this).fillRect(rect(), couleur.isValid() ? couleur : Couleurs::FondMenu());
}

TSplitView::TSplitView(QWidget* parent)
    : QWidget(parent)
{
    connect(&minuterie_, &QTimer::timeout, this, &TSplitView::Pas);
}

void TSplitView::Open()
{
    Aller(true);
}

void TSplitView::Close()
{
    Aller(false);
}

// Returns early only when the menu is at rest at the wanted width. A call during a movement is
// accepted and continues from the current width, so a closing menu can be reopened halfway.
void TSplitView::Aller(bool Ouvrir)
{
    const int cible = Ouvrir ? OpenedWidth() : CompactWidth();
    if (ouvert_ == Ouvrir && !Animating() && width() == cible)
        return;
    // Changed before the signal, so a slot that reads EstOuvert() already sees the new direction.
    ouvert_ = Ouvrir;
    if (Ouvrir)
        Q_EMIT Opening();
    else
        Q_EMIT Closing();
    // A step of zero or less would never reach the target, so the width is then set at once, as
    // without animation.
    if (UseAnimation() && AnimationStep() > 0) {
        minuterie_.start(AnimationDelay());
        return;
    }
    setFixedWidth(cible);
    Fin();
}

void TSplitView::Fin()
{
    if (ouvert_)
        Q_EMIT Opened();
    else
        Q_EMIT Closed();
}

void TSplitView::Pas()
{
    const int cible = ouvert_ ? OpenedWidth() : CompactWidth();
    // The clamp makes the last step land exactly on the target, which the test below relies on to
    // stop the timer. With a step of 100, opening goes 50, 150, 190 and closing goes 190, 90, 50.
    const int largeur = ouvert_ ? std::min(cible, width() + AnimationStep()) : std::max(cible, width() - AnimationStep());
    setFixedWidth(largeur);
    if (largeur != cible)
        return;
    minuterie_.stop();
    Fin();
}

void TSplitView::paintEvent(QPaintEvent*)
{
    // Unlike on a TSurface, an invalid Color falls back to the menu's own background instead of
    // drawing nothing.
    const QColor couleur = CouleurReglage(*this, "Color");
    QPainter(this).fillRect(rect(), couleur.isValid() ? couleur : Couleurs::FondMenu());
}

TColonneGrille::TColonneGrille(const QString& Champ, QObject* parent)
    : QObject(parent)
{
    // The object name is where the column keeps its field name.
    setObjectName(Champ);
}

TDBAdvGrid::TDBAdvGrid(QWidget* parent)
    : QTableView(parent)
    , colonnes_(new TAjustementColonnes(*this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QList<TColonneGrille*> TColonneGrille::De(const QObject& Controle)
{
    // Direct children only, so columns belonging to a control nested inside this one are not mixed
    // in.
    return Controle.findChildren<TColonneGrille*>(Qt::FindDirectChildrenOnly);
}

void TDBAdvGrid::setModel(QAbstractItemModel* model)
{
    // The view takes the model first, so that the column adjustment works on the new one.
    QTableView::setModel(model);
    colonnes_->Suivre(model);
    colonnes_->Ajuster();
}

TColonneGrille* TDBAdvGrid::AjouterColonne(const QString& Champ)
{
    // The grid owns the column, and the creation order gives the order in which De returns them.
    return new TColonneGrille(Champ, this);
}

void TDBAdvGrid::keyPressEvent(QKeyEvent* event)
{
    // Both the main and the keypad Enter keys are consumed here: the view does not move its
    // current row, and the key does not go on to the parent form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT ToucheEntree();
        return;
    }
    QTableView::keyPressEvent(event);
}

TAdvDBLookupComboBox::TAdvDBLookupComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

TColonneGrille* TAdvDBLookupComboBox::AjouterColonne(const QString& Champ)
{
    return new TColonneGrille(Champ, this);
}

TAdvComboBox::TAdvComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
}

TAdvEditBtn::TAdvEditBtn(QWidget* parent)
    : QLineEdit(parent)
    , bouton_(new QToolButton(this))
{
    setFrame(false);
    bouton_->setObjectName(QStringLiteral("Bouton"));
    bouton_->setText(QStringLiteral("…"));
    bouton_->setCursor(Qt::ArrowCursor);
    // Clicking the button leaves the focus in the edit, so the click does not end the editing and
    // the focus border stays.
    bouton_->setFocusPolicy(Qt::NoFocus);
    // Keeps the text clear of the button: in an edit 100 wide, the button covers 81 to 98, column
    // 99 is left for the border, and the text stops before 80.
    setTextMargins(2, 0, 20, 0);
    connect(bouton_, &QToolButton::clicked, this, &TAdvEditBtn::ClickBtn);
}

void TAdvEditBtn::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    bouton_->setGeometry(width() - 19, 1, 18, height() - 2);
}

void TAdvEditBtn::paintEvent(QPaintEvent* event)
{
    // The border is drawn after the edit itself, which would otherwise paint over it. An invalid
    // FocusBorderColor falls back to BorderColor.
    QLineEdit::paintEvent(event);
    const QColor focus = CouleurReglage(*this, "FocusBorderColor");
    const QColor bordure = hasFocus() && focus.isValid() ? focus : CouleurReglage(*this, "BorderColor");
    if (!bordure.isValid())
        return;
    QPainter p(this);
    p.setPen(bordure);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TDBPlannerDatePicker::TDBPlannerDatePicker(QWidget* parent)
    : TAdvEditBtn(parent)
    , Calendar(new QObject(this))
{
    Calendar->setObjectName(QStringLiteral("Calendar"));
    // Ten characters is the length of dd/MM/yyyy, the format Derouler reads and writes.
    setMaxLength(10);
    connect(this, &TAdvEditBtn::ClickBtn, this, &TDBPlannerDatePicker::Derouler);
}

void TDBPlannerDatePicker::Derouler()
{
    auto* calendrier = new QCalendarWidget(this);
    calendrier->setWindowFlags(Qt::Popup);
    // A new calendar is built at each opening and deletes itself on closing, whether a day was
    // chosen or the user clicked elsewhere. That is why its settings live in the object Calendar.
    calendrier->setAttribute(Qt::WA_DeleteOnClose);
    // An unset StartDay reads as 0 and gives Sunday.
    calendrier->setFirstDayOfWeek(LireReglage(*Calendar, "StartDay").toInt() == 1 ? Qt::Monday : Qt::Sunday);
    calendrier->setGridVisible(true);
    const QDate date = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    // Text that is not a full valid date is ignored, and the calendar keeps its default selection,
    // today.
    if (date.isValid())
        calendrier->setSelectedDate(date);
    connect(calendrier, &QCalendarWidget::clicked, this, [this, calendrier](QDate choisie) {
        setText(choisie.toString(QStringLiteral("dd/MM/yyyy")));
        // setText does not emit editingFinished, so it is emitted by hand for listeners to treat a
        // chosen day like a typed one.
        Q_EMIT editingFinished();
        calendrier->close();
    });
    // A popup is a top-level window, so the point under the edit must be given in screen
    // coordinates.
    calendrier->move(mapToGlobal(QPoint(0, height())));
    calendrier->show();
}
