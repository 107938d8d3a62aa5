#pragma once
// The add-on's controls, under the names of the component classes its screens are built with.
// Each is a plain Qt widget; the settings the add-on's look gives them (InitComposant) are its
// properties, by the names the screens know: the behaviour a property drives is declared below
// settings, by the names the screens know, held in one table per control (its property
// "Reglages") so that a pass over a whole form stays cheap. The look is read from them when the
// control paints ("Color", "FontColor", "BorderColor", "FocusBorderColor", "Transparent",
// "Images", "ImageIndex" …), the side menu reads its widths and animation from them, and the other
// settings are kept for the screens that read them. A colour setting holds a QColor; an invalid
// one (clNone) draws nothing. The class hierarchy follows the one the styling rules rely on: a data-aware edit is an
// edit, a date picker an edit with a button, a data-aware radio group a group box.

#include "Grille.h"
#include "ImagesComplement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVariant>

#include <vector>

class QAction;
class QVBoxLayout;

// One setting: its name and its value.
struct Reglage {
    const char* Propriete;
    QVariant Valeur;
};

// The control's setting of that name; Defaut when it has none.
QVariant LireReglage(const QObject& Objet, const char* Nom, const QVariant& Defaut = {});
void Regler(QObject& Objet, const char* Nom, const QVariant& Valeur);
// The settings in their order: a later one of the same name wins.
void Regler(QObject& Objet, const std::vector<Reglage>& Reglages);
// A colour setting of the control; invalid when unset or clNone.
QColor CouleurReglage(const QObject& Objet, const char* Nom);

// The font and the palette a control takes from its look settings ("FontName", "FontBold",
// "FontColor", "Color", "Transparent", and the bands, active row and progress colours of grids
// and bars); InitComposant runs it after a control's rules.
void AppliquerApparence(QWidget& Controle);

// The surface of the panels, pages and expanders, filled with its "Color" (the palette's window
// colour until one is set).
class TSurface : public QFrame {
    Q_OBJECT
public:
    explicit TSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TPanel : public TSurface {
    Q_OBJECT
public:
    using TSurface::TSurface;
};

// A panel with a caption band, of its own class: the plain panels' rule does not reach it.
class TAdvPanel : public TSurface {
    Q_OBJECT
public:
    using TSurface::TSurface;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    explicit TLabel(const QString& Texte, QWidget* parent = nullptr);
};

// A field's value shown as text.
class TDBText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// The glow button: filled with its "Color" unless transparent, its border in "BorderColor"
// ("BorderColorHot" under the mouse, "ColorHot" filling it then), and the picture "ImageIndex" of
// the list "Images" ("VILAqua" or "VILBlack") before its caption, or its own icon.
class TAdvGlowButton : public QPushButton {
    Q_OBJECT
public:
    explicit TAdvGlowButton(QWidget* parent = nullptr);
    TAdvGlowButton(const QString& Texte, QWidget* parent);

    // The picture drawn: from the image list when one is named, else the button's icon.
    QPixmap Image() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// The white glass look of the add-on's buttons: white face, black Segoe UI 8-point text, border
// RGB 224, 224, 224 at rest and 166, 166, 166 under the mouse.
void ColorGlassButton(TAdvGlowButton& Bouton);
// The face and border of the button under the mouse: RGB 30, 144, 255 when that colour is asked,
// white for any other.
void ColorGlassBtnListe(TAdvGlowButton& Bouton, const QColor& Couleur);

// A button of the side menu: the action's icon centred in the menu's compact width and in the
// button's height, the caption after that width while the menu shows captions.
class TBoutonCategorie : public QToolButton {
    Q_OBJECT
public:
    TBoutonCategorie(QAction* Action, int LargeurCompacte, QWidget* parent);
    void SetLegendeVisible(bool Visible);
    bool LegendeVisible() const { return legende_; }
    // The font the caption is drawn in: the button's, smaller when the caption would not fit.
    QFont PoliceLegende() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int largeurCompacte_;
    bool legende_ = true;
};

// The side menu's list of actions: full-width buttons 40 pixels high, groups apart, filled with
// its "Color", the button under the mouse in "HotButtonColor".
class TCategoryButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int HauteurBouton = 40;
    TCategoryButtons(int LargeurCompacte, QWidget* parent);

    TBoutonCategorie* AjouterBouton(QAction* Action);
    // A blank between two groups of actions.
    void AjouterSeparation();
    QList<TBoutonCategorie*> Boutons() const { return boutons_; }
    void SetLegendesVisibles(bool Visibles);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int largeurCompacte_;
    QVBoxLayout* disposition_;
    QList<TBoutonCategorie*> boutons_;
};

// The collapsible side menu: open at its setting OpenedWidth (190), closed at CompactWidth (50),
// moving by AnimationStep pixels (100) every AnimationDelay milliseconds (10) when UseAnimation
// is on (by default), at once otherwise.
class TSplitView : public QWidget {
    Q_OBJECT
public:
    explicit TSplitView(QWidget* parent = nullptr);

    int OpenedWidth() const { return LireReglage(*this, "OpenedWidth", 190).toInt(); }
    int CompactWidth() const { return LireReglage(*this, "CompactWidth", 50).toInt(); }
    int AnimationDelay() const { return LireReglage(*this, "AnimationDelay", 10).toInt(); }
    int AnimationStep() const { return LireReglage(*this, "AnimationStep", 100).toInt(); }
    bool UseAnimation() const { return LireReglage(*this, "UseAnimation", true).toBool(); }

    // Open, or on its way to open.
    bool EstOuvert() const { return ouvert_; }
    void Open();
    void Close();
    bool Animating() const { return minuterie_.isActive(); }

Q_SIGNALS:
    void Opening();
    void Opened();
    void Closing();
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Aller(bool Ouvrir);
    void Pas();
    void Fin();

    bool ouvert_ = true;
    QTimer minuterie_;
};

// The two-page pager: its tab strip takes no room (TabHeight 0).
class TAdvSmoothTabPager : public QStackedWidget {
    Q_OBJECT
public:
    using QStackedWidget::QStackedWidget;
};

class TAdvSmoothTabPage : public TSurface {
    Q_OBJECT
public:
    using TSurface::TSurface;
};

// A column of a grid or of a lookup list: its settings, by the field it shows.
class TColonneGrille : public QObject {
    Q_OBJECT
public:
    TColonneGrille(const QString& Champ, QObject* parent);
    // The columns of a grid or of a lookup list, in their order.
    static QList<TColonneGrille*> De(const QObject& Controle);
};

// The data-aware grid; its columns are its TColonneGrille children. They stay inside the grid as
// the shared grid's do (TAjustementColonnes).
class TDBAdvGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBAdvGrid(QWidget* parent = nullptr);
    TColonneGrille* AjouterColonne(const QString& Champ);
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    // Enter pressed on the grid.
    void ToucheEntree();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TAjustementColonnes* const colonnes_;
};

// The lookup list of a field; its columns are its TColonneGrille children.
class TAdvDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TAdvDBLookupComboBox(QWidget* parent = nullptr);
    TColonneGrille* AjouterColonne(const QString& Champ);
};

// Editable from its creation, as the class's own default style is the drop-down with an edit.
class TAdvComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TAdvComboBox(QWidget* parent = nullptr);
};

class TToggleSwitch : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

class TAdvGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
};

// The data-aware radio group is also an advanced group box.
class TDBAdvOfficeRadioGroup : public TAdvGroupBox {
    Q_OBJECT
public:
    using TAdvGroupBox::TAdvGroupBox;
};

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

class TAdvOfficeRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

class TAdvOfficeCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

class TDBAdvOfficeCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

class TAdvSmoothExpanderPanel : public TSurface {
    Q_OBJECT
public:
    using TSurface::TSurface;
};

class TAdvScrollBox : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
};

// The form's list of actions; nothing of it is styled.
class TActionManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

class TAdvSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
};

class TAdvSmoothProgressBar : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;
};

// An edit with a button at its right; its one-pixel border in "BorderColor", in
// "FocusBorderColor" while it has the focus.
class TAdvEditBtn : public QLineEdit {
    Q_OBJECT
public:
    explicit TAdvEditBtn(QWidget* parent = nullptr);
    QToolButton* Bouton() const { return bouton_; }

Q_SIGNALS:
    void ClickBtn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* bouton_;
};

// The date picker: an edit with a button that drops a calendar down; the calendar's own settings
// are the properties of its object Calendar (weeks start on "StartDay", 1 for Monday).
class TDBPlannerDatePicker : public TAdvEditBtn {
    Q_OBJECT
public:
    explicit TDBPlannerDatePicker(QWidget* parent = nullptr);
    QObject* const Calendar;

private:
    void Derouler();
};
