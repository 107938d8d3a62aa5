#pragma once
// The program's own display controls: the label with its 3D text and hot-track font, and the
// data-aware text and lookup combo box the screens bind to their datasets.

#include "FieldBinder.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>

enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };

class TSLabel : public QLabel {
    Q_OBJECT
public:
    explicit TSLabel(QWidget* parent = nullptr);
    explicit TSLabel(const QString& text, QWidget* parent = nullptr);

    QColor AShadeRightBottom() const { return shadeRightBottom_; }
    void SetAShadeRightBottom(const QColor& value);
    QColor AShadeLeftTop() const { return shadeLeftTop_; }
    // Ignored while AShadeLTSet holds the colour at white.
    void SetAShadeLeftTop(const QColor& value);
    int AHShadeOffSet() const { return hShadeOffSet_; }
    void SetAHShadeOffSet(int value);
    int AVShadeOffSet() const { return vShadeOffSet_; }
    void SetAVShadeOffSet(int value);
    bool AShadeLTSet() const { return shadeLTSet_; }
    // True forces the left-top colour to white, false gives back the one it had.
    void SetAShadeLTSet(bool value);
    T3DEffect AStyle3D() const { return style3D_; }
    void SetAStyle3D(T3DEffect value);

    // A label that is not transparent fills its area with its palette's background colour.
    bool Transparent = false;
    bool HotTrack = false;
    QFont HotTrackFont() const { return hotTrackFont_; }
    void SetHotTrackFont(const QFont& value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor shadeRightBottom_ = Qt::black;
    QColor shadeLeftTop_ = Qt::black;
    QColor savedLeftTop_ = Qt::black;
    int hShadeOffSet_ = 0;
    int vShadeOffSet_ = 0;
    bool shadeLTSet_ = false;
    T3DEffect style3D_ = Normal3d;
    QFont hotTrackFont_;
    QFont normalFont_; // the font to give back when the mouse leaves
    bool tracking_ = false;
};

// The field's display text, bound to a data source.
class TSDBText : public QLabel {
    Q_OBJECT
public:
    explicit TSDBText(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return binder_->DataSource(); }
    void SetDataSource(TDataSource* source) { binder_->SetDataSource(source); }
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& fieldName);

private:
    TFieldBinder* binder_;
    QString dataField_;
};

// A choice among the rows of a second data source: the list shows ListField, the bound field
// receives KeyField of the row chosen.
class TSDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TSDBLookupComboBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return binder_->DataSource(); }
    void SetDataSource(TDataSource* source) { binder_->SetDataSource(source); }
    const QString& DataField() const { return dataField_; }
    void SetDataField(const QString& fieldName);

    TDataSource* ListSource() const { return listSource_; }
    void SetListSource(TDataSource* source);
    const QString& KeyField() const { return keyField_; }
    void SetKeyField(const QString& fieldName);
    const QString& ListField() const { return listField_; }
    void SetListField(const QString& fieldName);
    // As wide as Caracteres characters of a label, whatever the longest label listed: a list of
    // long labels does not widen its window beyond a small screen.
    void SetLargeurLibelle(int Caracteres);

private:
    void FillList();

    TFieldBinder* binder_;
    QString dataField_;
    QPointer<TDataSource> listSource_;
    QString keyField_;
    QString listField_;
};

// A lookup named Nom listing Affiche of the rows of Liste and writing their Cle into Champ of Donnees.
TSDBLookupComboBox* ListeLiee(
    QWidget* Parent, const QString& Nom, TDataSource* Liste, const QString& Cle, const QString& Affiche, TDataSource* Donnees, const QString& Champ);
