/*
 * Collects integers through a fixed buffer into a chain of equally sized nodes, then copies the
 * chain into an array. Appending, flushing and copying out hand the buffer over through node_step,
 * which also decides whether a failure becomes a status or ends the program. The remainder of
 * `count` by the block size gives the buffer position and tells whether a partial buffer remains.
 * array_list_is uses the nodes up but leaves `count` as it was, so init_list_is has to come before
 * the list is filled again.
 */
#include "solvers/list_is.h"

#include <new>
#include <string>

#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kExists = "Associated list head indicates that list integer_scalar already exists.";
constexpr std::string_view kAllocError = "allocation error in flush_to_list_is: stat=";
constexpr std::string_view kEmpty = "probable programming error; linked list integer_scalar empty";

constexpr int kStopCode = 1;

ListIs the_list;

ListIs& pick(ListIs* list)
{
    return list != nullptr ? *list : the_list;
}

// A new node holding the buffer, linked at the end; the buffer is cleared.
// Returns the allocation status.
int move_buffer(ListIs& l)
{
    // The nothrow form turns a failed allocation into a status instead of an exception; the node
    // is linked only once its values have storage, so a failure leaves the list unchanged.
    auto* node = new (std::nothrow) NodeIs;
    int st = node == nullptr ? 5 : node->values.allocate(list_is_block);
    if (st != 0) {
        delete node;
        return st;
    }
    for (int p = 1; p <= list_is_block; ++p) {
        node->values(p) = l.buffer(p);
    }
    l.buffer.fill(0);
    if (l.last == nullptr) {
        l.first = node;
    } else {
        l.last->next = node;
    }
    l.last = node;
    return 0;
}

void node_step(ListIs& l, int* stat)
{
    const int st = move_buffer(l);
    if (st == 0) {
        return;
    }
    if (stat != nullptr) {
        *stat = 1;
        return;
    }
    fio::write_list(iscreen, {kAllocError, st});
    fio::stop("", kStopCode);
}

}  // namespace

ListIs& default_list_is()
{
    return the_list;
}

void init_list_is(ListIs* list, int* stat)
{
    ListIs& l = pick(list);
    if (stat != nullptr) {
        *stat = 0;
    }
    if (l.first != nullptr) {
        if (stat != nullptr) {
            *stat = 2;
            return;
        }
        fio::write_list(iscreen, {kExists});
        fio::stop("", kStopCode);
    }
    l.first = nullptr;
    l.last = nullptr;
    l.count = 0;
    l.buffer.fill(0);
}

void append_list_is(int value, ListIs* list, int* stat)
{
    ListIs& l = pick(list);
    if (stat != nullptr) {
        *stat = 0;
    }
    // With 499 values so far this gives 500, and the buffer is moved below; with 500 it gives 1
    // again.
    const int pos = static_cast<int>(l.count % list_is_block) + 1;
    l.buffer(pos) = value;
    ++l.count;
    if (pos == list_is_block) {
        node_step(l, stat);
    }
}

// All 500 positions are moved whatever their fill, and `count` stays, so the next append position
// is unaffected.
void flush_to_list_is(ListIs* list, int* stat)
{
    if (stat != nullptr) {
        *stat = 0;
    }
    node_step(pick(list), stat);
}

void array_list_is(Array1<int>& out, ListIs* list, int* stat)
{
    ListIs& l = pick(list);
    if (stat != nullptr) {
        *stat = 0;
    }
    // 1200 values leave two full nodes and 200 in the buffer, which become a third node; 1000
    // leave nothing to move.
    if (l.count % list_is_block != 0) {
        // On a failure with a status the copy goes on with the full nodes.
        node_step(l, stat);
    }
    if (l.first == nullptr) {
        if (stat != nullptr) {
            *stat = -2;
            return;
        }
        fio::write_list(iscreen, {kEmpty});
        fio::stop("", kStopCode);
    }
    NodeIs* node = l.first;
    for (std::int64_t p = 1; p <= l.count && node != nullptr; ++p) {
        const int q = static_cast<int>((p - 1) % list_is_block) + 1;
        out(p) = node->values(q);
        if (q == list_is_block) {
            // `next` has to be read before the node is deleted.
            NodeIs* done = node;
            node = node->next;
            delete done;
        }
    }
    // The partly used node of a list cut short by a failed node step.
    while (node != nullptr) {
        NodeIs* done = node;
        node = node->next;
        delete done;
    }
    l.first = nullptr;
    l.last = nullptr;
}

void dealloc_list_is(std::string_view routine, NodeIs** link, int* stat)
{
    (void)routine;  // freeing a node cannot fail here, so no message names it
    if (stat != nullptr) {
        *stat = 0;
    }
    NodeIs** target = link != nullptr ? link : &the_list.first;
    // Freeing the only node would leave `last` dangling, and the next move_buffer would write
    // through it.
    if (target == &the_list.first && the_list.last == the_list.first) {
        the_list.last = nullptr;
    }
    delete *target;
    *target = nullptr;
}

}  // namespace vk
