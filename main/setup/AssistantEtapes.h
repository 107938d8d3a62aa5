#pragma once
// The base of the step wizards of the settings (entities, translations): one window whose pages
// are the steps, the three buttons of the steps, and a dataset row that is either posted into the
// cached changes by "Terminer" or, whatever else closes the window, cancelled with every other
// unsaved change of that dataset.

#include <QDialog>

class QEvent;
class QLayout;
class QObject;
class QPushButton;
class QStackedWidget;
class TDataSet;

class TAssistantEtapes : public QDialog {
    Q_OBJECT
public:
    TAssistantEtapes(const QString& Nom, TDataSet& Donnees, QWidget* parent = nullptr);

    QStackedWidget* Etapes;
    QPushButton *BtnSuivant, *BtnPrec, *BtnAnnuler;

protected:
    // The pages above the three buttons.
    void Disposer();
    // Posts the row and closes the wizard.
    void Finir();
    // "Annuler", and "Etape Précédente" of the first step: after the confirmation the general
    // parameters ask for, cancels and closes.
    void Annuler();
    // The focus leaving that field for another of the wizard (not a popup, another window or
    // the wizard closing).
    bool SortieDeChamp(QObject* Objet, QEvent* Event, QObject* Champ) const;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Abandonner();

    TDataSet& donnees_;
    bool termine_ = false;
};
