#pragma once

namespace vorn {

class Kh;
class PostingLocks;
struct OffsetBooking;

/// Asks how an offset is to be booked: the day, the clearing account and the pairing mark. Confirmed, it holds the
/// locks under which the booking runs.
PostingLocks fmzapoc_uc(Kh& kh, OffsetBooking& booking);

}
