#pragma once
// What the two percentage wait windows share: a borderless window over a bar running from 0 to 100
// whatever the number of items, repainted at each step while the operation runs on.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

class TAttentePourcentage : public QWidget {
    Q_OBJECT
public:
    // The count is the caller's; the bar only knows percentages.
    void SetupProgress(int AArticleCount);
    void StepProgress(int Position);
    void Progress(int AArticleCount);

protected:
    TAttentePourcentage(QSize taille, QWidget* parent);

    QLabel* NouveauLabel(const QString& nom, const QString& texte, const QRect& place, Qt::Alignment alignement);
    void PlacerBarre(QProgressBar* barre);
    void showEvent(QShowEvent* event) override;

private:
    QProgressBar* barre_ = nullptr;
};

// Centres a window on its screen.
void CentrerSurEcran(QWidget* fenetre);
