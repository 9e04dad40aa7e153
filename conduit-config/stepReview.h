#pragma once
#include "conduit-config/wizard_page.h"

class QPlainTextEdit;

// Step 7: the whole descriptor as text; Finish stores it.
class stepReview : public WizardPage {
    Q_OBJECT
public:
    stepReview();

    QLabel* Label1;      // how to review and change
    QLabel* Label2;      // "Conduit Settings:"
    QLabel* lblAdvanced; // the left column: settings made later in the editor
    QPlainTextEdit* txtReview;

    // The review text as built, lines ending in CR LF.
    QString review() const { return review_; }

    void Form_Load() override;
    static QString EnglishSyncType(qint32 code);

protected:
    void finish() override;

private:
    QString review_;
};
