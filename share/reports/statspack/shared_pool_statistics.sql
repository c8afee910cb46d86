--| The shared pool at the begin and the end snapshot: its size and free memory, the percentage of it
--| in use, and how much of the captured SQL (by count and by memory) was executed more than once. Low
--| reuse percentages mean many one-off statements, usually literals where binds belong.
with m as (
  select s.snap_id,
         (select nvl(sum(g.bytes), 0)
            from stats$sgastat g
           where g.snap_id = s.snap_id
             and g.dbid = s.dbid
             and g.instance_number = s.instance_number
             and g.pool = 'shared pool') total,
         (select nvl(sum(g.bytes), 0)
            from stats$sgastat g
           where g.snap_id = s.snap_id
             and g.dbid = s.dbid
             and g.instance_number = s.instance_number
             and g.pool = 'shared pool'
             and g.name = 'free memory') free,
         {pkg}.getMemUsage(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) usage,
         {pkg}.getSQLExec1(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) exec1,
         {pkg}.getSQLMem1(:pDbId, :pInstNum, :pBgnSnap, s.snap_id) mem1
    from stats$snapshot s
   where s.snap_id in (:pBgnSnap, :pEndSnap)
     and s.dbid = :pDbId
     and s.instance_number = :pInstNum
), r as (
  select 'Shared Pool Size (MB)' statname, 1 seq, snap_id, total / 1048576 value from m
  union all
  select 'Free Memory (MB)', 2, snap_id, free / 1048576 from m
  union all
  select 'Memory Usage Percent', 3, snap_id, usage from m
  union all
  select 'Percent SQL with Executions > 1', 4, snap_id, exec1 from m
  union all
  select 'Percent Memory for SQL with Executions > 1', 5, snap_id, mem1 from m
)
select statname StatName,
       round(max(decode(snap_id, :pBgnSnap, value)), 2) "Begin",
       round(max(decode(snap_id, :pEndSnap, value)), 2) "End"
  from r
 group by statname, seq
 order by seq
