--| Instance activity that the system statistics do not count, derived from other snapshot data:
--| the number of redo log switches over the interval (growth of the redo threads' log sequence
--| numbers) in total and per hour. More than a few switches an hour suggests larger redo logs.
select 'log switches (derived)' StatName,
       sum(e.sequence# - b.sequence#) "Total",
       round(decode(max(p.ela), 0, 0, 3600 * sum(e.sequence# - b.sequence#) / max(p.ela)), 2) "Per Hour"
  from stats$thread b, stats$thread e,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) ela from dual) p
 where b.snap_id = :pBgnSnap
   and b.dbid = :pDbId
   and b.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.thread# = b.thread#
 having count(*) > 0
