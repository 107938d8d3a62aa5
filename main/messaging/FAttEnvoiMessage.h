#pragma once
// The modeless wait window of a send or receive run: what is going on, a progress bar in
// percent (the runs pass percentages), and Stop, which the run sees between two mails.

#include "VueMessagerie.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TFrmAttEnvoiMessage : public QDialog, public TVueAttenteMessagerie {
    Q_OBJECT
public:
    explicit TFrmAttEnvoiMessage(QWidget* parent = nullptr);

    QLabel* lblMessage;
    QProgressBar* ProgressBar;
    QPushButton* BtnStop;
    std::function<void()> OnArreter;

    void DebutEnvoi(int Nombre) override;
    void DebutReception(int Nombre) override;
    // The maximum is kept for the record; the bar runs from 0 to 100.
    void InitProgression(int Maximum) override;
    void Progression(int Position) override;
    void Masquer() override { hide(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Debut(int Gauche, const QString& Texte, int Nombre);
};
