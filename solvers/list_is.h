// A growable list of 4-byte integers: values go into a buffer of 500 that is
// moved into a newly allocated node whenever it fills, so that a list of
// unknown length costs one allocation per 500 values and is copied out once
// into an array of its exact length.
//
// Every operation takes an optional list (default: the one list kept here)
// and an optional status. Status: 0 success; 1 a node could not be
// allocated; 2 the list already has nodes at init_list_is; -1 a node could
// not be freed; -2 array_list_is on a list that holds no value. Without a
// status argument each failure writes its message to the terminal and stops
// the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/array.h"

namespace vk {

constexpr int list_is_block = 500;

struct NodeIs {
    Array1<int> values;      // (500)
    NodeIs* next = nullptr;  // the following node, none for the last
};

struct ListIs {
    NodeIs* first = nullptr;
    NodeIs* last = nullptr;
    std::int64_t count = 0;             // values appended since the list was started
    Array1<int> buffer{list_is_block};  // values after the last full node
};

// The list of the system, used when no list is given.
ListIs& default_list_is();

void init_list_is(ListIs* list = nullptr, int* stat = nullptr);
void append_list_is(int value, ListIs* list = nullptr, int* stat = nullptr);
void flush_to_list_is(ListIs* list = nullptr, int* stat = nullptr);
// Copies the values, in order, into out(1..count) and frees every node.
void array_list_is(Array1<int>& out, ListIs* list = nullptr, int* stat = nullptr);
// Frees the node that `link` points to (default: the first node of the
// default list) and clears the link.
void dealloc_list_is(std::string_view routine, NodeIs** link = nullptr, int* stat = nullptr);

}  // namespace vk
