-- Measures what plug-ins cost Ardour per process cycle, warm and cold. For each plug-in under test it adds
-- two MIDI tracks in a row, each with one instance of the plug-in and the MIDI tap after it: in every cycle
-- the first instance is the first of its binary to run (cold), the second runs right after it (warm). The
-- instances are on tracks of their own so that the second does not get the first one's notes as input.
-- Ardour runs with one DSP thread, so the tracks run one after another in the order they were added.
-- Rolls from position 0 and writes each instance's DSP statistics and the note-ons it sent.
--
-- ardour7-lua dsp-cost.lua SESSION_DIR RESULT_FILE PERIOD SECONDS SPEC...
--   SPEC  LABEL=TYPE=ID=SETUP   TYPE: VST3 or LV2; ID: a VST3 name or an LV2 URI;
--         SETUP: "stepseq-densest" (every cell of the 8x8 grid on, 1/32 steps, host sync; a note on in
--                consecutive cells is held, so each note sounds once per turn of the grid),
--                "stepseq-checker" (every other cell of each note on, 1/32 steps, host sync: each note
--                sounds at every other step, the most note-ons the grid can give),
--                "orvik-busy" (the first program with every head on at "4x" and rate "1/32"), or "none"

local session_dir, result_file = arg[1], arg[2]
local period, seconds = tonumber (arg[3]), tonumber (arg[4])
local tap_name = "Orvik Test MIDI Tap"
local sample_rate = 48000
local TRS = ARDOUR.TransportRequestSource.TRS_UI

local function fail (message)
	io.stderr:write ("dsp-cost.lua: " .. message .. "\n")
	os.exit (1)
end

local function settle (ms) ARDOUR.LuaAPI.usleep (ms * 1000) end

-- Parameters are addressed by their number among the plug-in's control ports (inputs and outputs).
local function set_param (proc, which, value)
	if not ARDOUR.LuaAPI.set_processor_param (proc, which, value) then
		fail ("could not set parameter " .. which)
	end
end

local setups = {
	["stepseq-densest"] = function (proc)
		set_param (proc, 0, 1) -- sync to the host
		set_param (proc, 2, 0) -- 1/32 steps
		for cell = 17, 80 do set_param (proc, cell, 100) end -- all 64 cells, velocity 100
	end,
	["stepseq-checker"] = function (proc)
		set_param (proc, 0, 1)
		set_param (proc, 2, 0)
		-- Cells run step by step within a note: odd steps on.
		for cell = 17, 80 do set_param (proc, cell, (cell - 17) % 2 == 0 and 100 or 0) end
	end,
	["orvik-busy"] = function (proc)
		-- Normalised values: rate "1/32" and speed "4x" are the last choices.
		set_param (proc, 3, 1.0)
		for head = 0, 3 do
			set_param (proc, 13 + 6 * head, 1.0) -- on
			set_param (proc, 14 + 6 * head, 1.0) -- "4x"
		end
	end,
	["none"] = function (proc) end,
}

local function parse_spec (spec)
	local label, kind, id, setup = spec:match ("^([^=]+)=([^=]+)=(.+)=([^=]+)$")
	if not label or not ARDOUR.PluginType[kind] or not setups[setup] then fail ("bad spec '" .. spec .. "'") end
	return { label = label, kind = kind, id = id, setup = setup }
end

local function new_track (name)
	-- 7.3 crashes on a nil instrument; an empty plug-in info means "none".
	local no_instrument = ARDOUR.LuaAPI.new_plugin_info ("", ARDOUR.PluginType.VST3)
	local tracks = Session:new_midi_track (
		ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
		false, no_instrument, nil, nil, 1, name, ARDOUR.PresentationInfo.max_order,
		ARDOUR.TrackMode.Normal, false, false)
	if tracks:empty () then fail ("could not create a MIDI track") end
	return tracks:front ()
end

local function insert (track, proc, index, what)
	if proc:isnil () then fail ("could not load " .. what) end
	if not track:add_processor_by_index (proc, index, nil, true) then fail ("could not insert " .. what) end
end

-- One DSP thread, so that the tracks run one after another as they would on a busy machine's core.
ARDOUR.config ():set_processor_usage (1)
if os.getenv ("ORVIK_VST3_PATH") then
	ARDOUR.config ():set_plugin_path_vst3 (os.getenv ("ORVIK_VST3_PATH"))
end

if not create_session (session_dir, "dsp-cost", sample_rate) then fail ("could not create a session") end
if AudioEngine:current_backend_name () ~= "Dummy" then
	fail ("expected the Dummy backend, got " .. AudioEngine:current_backend_name ())
end
AudioEngine:set_buffer_size (period)

local tempo_map = Temporal.TempoMap.fetch_writable ()
tempo_map:set_tempo (Temporal.Tempo (120, 120, 4), Temporal.timepos_t (0))
Temporal.TempoMap.update (tempo_map)

-- A lane: one track with one instance of a plug-in and the tap.
local function new_lane (spec, role)
	local track = new_track (spec.label .. " " .. role)
	local proc = ARDOUR.LuaAPI.new_plugin (Session, spec.id, ARDOUR.PluginType[spec.kind], "")
	insert (track, proc, 0, spec.label .. " (" .. spec.kind .. " " .. spec.id .. ")")
	setups[spec.setup] (proc)
	local tap = ARDOUR.LuaAPI.new_luaproc (Session, tap_name)
	insert (track, tap, 1, "the MIDI tap (is midi-tap.lua in the scripts folder?)")
	return { label = spec.label .. " " .. role, proc = proc, shmem = tap:to_insert ():plugin (0):to_luaproc ():shmem () }
end

local lanes = {}
for i = 5, #arg do
	local spec = parse_spec (arg[i])
	table.insert (lanes, new_lane (spec, "cold"))
	table.insert (lanes, new_lane (spec, "warm"))
end

settle (300)
Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, TRS)
settle (300)
Session:request_roll (TRS)
settle (500) -- past the start: pre-roll, first cycles, lazily built state
for _, lane in ipairs (lanes) do
	lane.proc:to_insert ():clear_stats ()
	lane.shmem:atomic_set_int (0, 0)
	lane.shmem:atomic_set_int (1, 1)
end
local start = ARDOUR.LuaAPI.monotonic_time ()
settle (seconds * 1000)
local elapsed = (ARDOUR.LuaAPI.monotonic_time () - start) / 1e6
for _, lane in ipairs (lanes) do lane.shmem:atomic_set_int (1, 0) end
local results = {}
for _, lane in ipairs (lanes) do
	local measured, stats = lane.proc:to_insert ():get_stats (0, 0, 0, 0)
	if not measured then fail ("no DSP statistics for " .. lane.label) end
	local row = { lane.label:gsub (" ", "/"), string.format ("%.3f %.3f %.3f", stats[1], stats[3], stats[4]) }
	-- Note-ons the tap saw.
	local count = lane.shmem:atomic_get_int (0)
	local mem = lane.shmem:to_int (0):array ()
	local note_ons = 0
	for i = 0, count - 1 do
		local base = 2 + i * 5
		if mem[base + 1] == 2 and (mem[base + 3] & 0xf0) == 0x90 and mem[base + 5] > 0 then note_ons = note_ons + 1 end
	end
	table.insert (row, string.format ("%.1f", note_ons / elapsed))
	table.insert (results, table.concat (row, " "))
end
Session:request_stop (false, false, TRS)
settle (300)

local out = io.open (result_file, "w")
if not out then fail ("cannot write " .. result_file) end
-- LABEL/ROLE  MIN AVG DEV  NOTE-ONS PER SECOND (times per call in µs)
for _, line in ipairs (results) do out:write (line, "\n") end
out:close ()
close_session ()
