ardour {
	["type"]    = "dsp",
	name        = "Orvik Test MIDI Tap",
	category    = "Utility",
	license     = "GPL-3.0-or-later",
	author      = "Orvik tests",
	description = [[Passes audio and MIDI through unchanged. While armed, it logs every call
(transport sample, length, offset, rolling flag) and every MIDI event (time in the call, bytes)
into its shared memory, for the session script to read after the roll.]]
}

-- Shared memory layout (32-bit integers):
--   [0] records written, [1] armed flag (set by the session script)
--   then `capacity` records of `width` integers:
--     1, transport sample, samples, offset, rolling   (one per call)
--     2, event time, status, data 1, data 2            (one per MIDI event of that call)
local capacity = 200000
local width = 5
local header = 2

function dsp_ioconfig ()
	return { { midi_in = 1, midi_out = 1, audio_in = -1, audio_out = -1 }, }
end

function dsp_init (rate)
	self:shmem ():allocate (header + capacity * width)
	self:shmem ():atomic_set_int (0, 0)
	self:shmem ():atomic_set_int (1, 0)
end

function dsp_configure (ins, outs)
	n_out = outs
end

local function append (mem, a, b, c, d, e)
	local n = self:shmem ():atomic_get_int (0)
	if n >= capacity then return end
	local base = header + n * width
	mem[base + 1] = a
	mem[base + 2] = b
	mem[base + 3] = c
	mem[base + 4] = d
	mem[base + 5] = e
	self:shmem ():atomic_set_int (0, n + 1)
end

function dsp_runmap (bufs, in_map, out_map, n_samples, offset)
	ARDOUR.DSP.process_map (bufs, n_out, in_map, out_map, n_samples, offset)
	if self:shmem ():atomic_get_int (1) == 0 then return end

	local mem = self:shmem ():to_int (0):array ()
	append (mem, 1, Session:transport_sample (), n_samples, offset, Session:transport_rolling () and 1 or 0)

	local ib = in_map:get (ARDOUR.DataType ("midi"), 0)
	if ib == ARDOUR.ChanMapping.Invalid then return end
	for _, e in pairs (bufs:get_midi (ib):table ()) do
		local bytes = e:buffer ():array ()
		local size = e:size ()
		append (mem, 2, e:time (), bytes[1], size > 1 and bytes[2] or 0, size > 2 and bytes[3] or 0)
	end
end
