#pragma once
// The add-on's date field: each typed character goes through the date-key filter, the text is
// checked when the field is left with one, and a drop-down calendar closes once a day is picked.
// A refused text shows the mark "Date saisie incorrecte" beside the field and keeps the focus;
// a click on the field takes the mark away.

#include <QDate>
#include <QLineEdit>

class QLabel;
class QToolButton;

class TChampDate : public QLineEdit {
    Q_OBJECT
public:
    explicit TChampDate(QWidget* parent = nullptr);

    // Runs the check on a non-empty text: completes and rewrites an accepted one, marks a refused
    // one and gives it the focus back (false).
    bool Controler();
    // The date the field holds once checked; the null date when it is blank or no date.
    QDate Date() const;
    QLabel* ErrorToolTip() const { return marque_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ouvrirCalendrier();

    QToolButton* calendrier_;
    QLabel* marque_;
};
