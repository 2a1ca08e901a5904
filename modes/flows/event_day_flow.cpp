/*
 * Describes the valentine and easter events as two constant records of one shape, so that code can
 * serve both and differ only by the record it is given. Each record is built on first call and
 * then shared by reference.
 */
#include "modes/flows/event_day_flow.h"

#include "modes/views/event_day_flow_view.h"

namespace veved::flows {

const EventDayTwin& ValentineTwin() {
    // The first two names differ here, while the easter record has the same text in both, so they
    // must not be swapped. The last field is the address of the screen's static counter, so a
    // change made through the record shows on the screen too.
    static const EventDayTwin twin{"valentine2019",
                                   "valentine2020",
                                   "60",
                                   "ValentineFlowView",
                                   "Hint_Valentine_Event",
                                   "Valentine",
                                   {"glass-cupid", "veved-cupid", "pencil-cupid"},
                                   "event_valentine",
                                   "valentine",
                                   &ValentineFlowView::retryCount};
    return twin;
}

const EventDayTwin& EasterTwin() {
    static const EventDayTwin twin{"easter2019",
                                   "easter2019",
                                   "61",
                                   "EasterFlowView",
                                   "Hint_Easter_Event",
                                   "Easter",
                                   {"glass-chicken", "veved-chicken", "pencil-chicken"},
                                   "event_easter",
                                   "easter",
                                   &EasterFlowView::retryCount};
    return twin;
}

}  // namespace veved::flows
