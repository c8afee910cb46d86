--| The SQL captured at the begin and the end snapshot: parent statements, their child cursors, the
--| sharable memory they hold, the average cursor size and the cursors per parent, with the change over
--| the interval. A high cursor to parent ratio means statements that fail to share their cursors.
with m as (
  select s.snap_id,
         {pkg}.getETotalSQL(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) parents,
         {pkg}.getETotalCursors(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) cursors,
         {pkg}.getETotalSQLMem(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) mem
    from stats$snapshot s
   where s.snap_id in (:pBgnSnap, :pEndSnap)
     and s.dbid = :pDbId
     and s.instance_number = :pInstNum
), r as (
  select 'Total Parents' statname, 1 seq, snap_id, parents value from m
  union all
  select 'Total Cursors', 2, snap_id, cursors from m
  union all
  select 'Cursor to Parent Ratio', 3, snap_id, decode(parents, 0, 0, cursors / parents) from m
  union all
  select 'Total Sharable Memory (KB)', 4, snap_id, mem / 1024 from m
  union all
  select 'Avg Cursor Size (KB)', 5, snap_id, decode(cursors, 0, 0, mem / 1024 / cursors) from m
)
select statname StatName,
       round(max(decode(snap_id, :pBgnSnap, value)), 2) "Begin",
       round(max(decode(snap_id, :pEndSnap, value)), 2) "End",
       round(max(decode(snap_id, :pEndSnap, value)) - max(decode(snap_id, :pBgnSnap, value)), 2) "Difference"
  from r
 group by statname, seq
 order by seq
